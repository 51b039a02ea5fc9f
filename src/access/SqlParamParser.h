#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillmar {

// Where one ":name" placeholder stands in a statement.
struct TSqlParamOccurrence {
    qsizetype Position = 0;  // of the colon
    qsizetype Length = 0;    // colon and name
    int ParamIndex = 0;      // into TParsedSql::ParamNames
};

// A statement with its named parameters found. A name used twice is one
// parameter; names compare without regard to case.
struct TParsedSql {
    QString Sql;
    QStringList ParamNames;  // distinct, in order of first use
    QList<TSqlParamOccurrence> Occurrences;

    // The statement with each placeholder replaced by what the driver's
    // server expects for that parameter ("$1", "?1", ...).
    QString Rewrite(const std::function<QString(int paramIndex)>& placeholder) const;
};

// Finds ":name" placeholders outside string literals, quoted names,
// comments and dollar-quoted bodies. "::" (a cast) and ":=" are not
// placeholders; a name starts with a letter or "_" and goes on with
// letters, digits, "_", "$" and "#".
TParsedSql ParseSqlParams(const QString& sql);

}  // namespace quillmar

#pragma once

#include "access/FieldType.h"
#include "foundation/Object.h"

#include <QString>
#include <QStringList>

namespace quillmar {

class TDbConnection;

// The SQL dialect of one database kind: how names are quoted, how a row is
// upserted, how a bound text becomes a date, and a few capability answers.
// Each kind derives its own (TOracleDBHelper, TSqliteDBHelper,
// TPostgresDBHelper) and is created by the qualified name of its kind.
//
// Every statement is assembled from names that may come from outside (JSON
// member names become column names), so QuoteName never lets a name end its
// quotes: embedded double quotes are doubled.
class TDBHelper : public TObject {
public:
    // A name that is already one whole quoted identifier stays as it is;
    // any other is wrapped in double quotes, inner double quotes doubled.
    virtual QString QuoteName(const QString& name) const;
    // Text for inside single quotes: every "'" doubled.
    virtual QString EscapeString(const QString& text) const;
    virtual bool UsesTransactions() const;
    // Rows written between two commits.
    virtual int CommitInterval() const;
    // Rows sent to the database together, in one group (1: one at a time).
    virtual int WriteGroupSize() const;
    // The bulk load of these columns of the table ("COPY ... FROM STDIN");
    // empty where the kind has none. Names come quoted.
    virtual QString CopyStatement(const QString& qualifiedTable, const QString& quotedColumns) const;
    // The statement that inserts a row or, when a row with the key's value
    // exists, updates it. Value expressions pair with columns by position.
    virtual QString BuildMerge(const QString& schema, const QString& table, const QStringList& valueExpressions,
                               const QStringList& columns, const QString& key) const = 0;
    virtual QString ParamExpression(const QString& paramName, const QString& dbType) const;
    virtual QString LobParamExpression(const QString& paramName, const QString& dbType) const;
    // The word that stands for "now" in a date literal; empty when none.
    virtual QString CurrentDateKeyword() const;
    // Whether date columns take their bound text through a conversion
    // function (GetStringToDateFunction) or as it stands.
    virtual bool UsesDateFunction() const = 0;
    virtual QString GetStringToDateFunction(TFieldType fieldType) const;
    virtual QString ConnectionTestQuery() const;
    virtual QString LimitRows(const QString& query, int rowCount) const;
    virtual QString FormatDateColumn(const QString& column, const QString& format) const;
    virtual QString FormatNumberColumn(const QString& column, const QString& format) const;
    virtual QString BlobTypeName() const;
    virtual QString ClobTypeName() const;
    virtual bool CanCountRows(const TDbConnection& connection, const QString& query) const;
    // The statement that empties a table.
    virtual QString TruncateStatement(const QString& qualifiedTable) const;
    // An expression for a character that a script's client cannot read
    // inside quotes (a NUL ends its line for sqlite3, psql and SQL*Plus);
    // empty when the kind cannot store the character at all.
    virtual QString CharacterExpression(char16_t code) const;
    // Whether the kind's script client substitutes "&name" even inside
    // quoted text (SQL*Plus does).
    virtual bool ScriptSubstitutesAmpersands() const;
    // The literal of a boolean column for a source value read as an
    // integer: the integer itself unless the kind has a boolean type of its
    // own that takes no integers.
    virtual QString BooleanLiteral(int flag) const;
    // Whether tables live in schemas that a name can be qualified with.
    virtual bool HasSchemas() const;
    // Whether an insert with large-object columns stays prepared across
    // rows; a driver that sets up large objects per execution needs the
    // statement prepared again for every row.
    virtual bool PreparesLobStatementsOnce() const;
    // The name the server stores for a name as a session writes it.
    virtual QString FoldName(const QString& name) const;

    // QuoteName(table), preceded by QuoteName(schema) and "." when the
    // trimmed schema is not empty.
    QString QualifiedName(const QString& schema, const QString& table) const;
    QString QuoteNameList(const QStringList& names) const;
};

// The parts every MERGE-like statement is made of: the quoted insert list,
// the values list, "column=expression" for every column but the key (any
// case), and the key's "column=expression".
struct TMergeParts {
    QString InsertList;
    QString ValuesList;
    QStringList Updates;
    QString KeyCondition;

    TMergeParts(const TDBHelper& helper, const QStringList& valueExpressions, const QStringList& columns,
                const QString& key);
};

}  // namespace quillmar

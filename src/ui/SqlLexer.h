#pragma once

#include "ui/QsciHeaders.h"

#include <QString>

namespace quillmar::ui {

// SQL highlighting with the words of one database kind ("Oracle",
// "SQLite", "PostgreSQL") added to the standard keywords.
class TSqlLexer : public QsciLexerSQL {
public:
    explicit TSqlLexer(const QString& dbType, QObject* parent = nullptr);

    const char* keywords(int set) const override;

private:
    QByteArray FKindWords;
};

}  // namespace quillmar::ui

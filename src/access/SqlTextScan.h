#pragma once

#include <QString>

namespace quillmar {

// Where the literal, quoted name, comment or dollar-quoted body starting at
// `pos` ends (the index after it), or `pos` itself when none starts there.
// Shared by the parameter parser and the script splitter so that both skip
// exactly the same text.
qsizetype SkipSqlLiteralOrComment(const QString& sql, qsizetype pos);

inline bool IsSqlNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

}  // namespace quillmar

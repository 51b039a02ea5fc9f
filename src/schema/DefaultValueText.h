#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

// Helpers for the DEFAULT clauses of new columns, which must never carry
// text from outside into the statement unquoted.

// An optionally signed decimal number: digits, at most one point, an
// optional exponent.
bool IsNumberLiteral(const QString& text);

// The keyword among `keywords` that the text names (ignoring case and
// surrounding blanks); empty when none.
QString MatchingKeyword(const QString& text, const QStringList& keywords);

}  // namespace quillmar

/*
 * Finds where a quoted literal or name, a "--" or block comment, or a dollar-quoted body starting
 * at a position ends, so callers can step over it in one jump. An unterminated run reaches the end
 * of the text rather than failing. Both the parameter parser and the script splitter call this, so
 * they agree on which characters are code.
 */
#include "access/SqlTextScan.h"

namespace quillmar {

namespace {

// A quoted run where a doubled quote stands for one quote character.
qsizetype SkipQuoted(const QString& sql, qsizetype pos, QChar quote)
{
    // Starts after the opening quote; 'it''s' steps over the doubled quote and ends after the
    // final one.
    qsizetype i = pos + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// PostgreSQL's $tag$ ... $tag$ bodies; "$1" and names holding "$" are not tags.
qsizetype SkipDollarQuoted(const QString& sql, qsizetype pos)
{
    // A "$" inside a name such as "a$b" is not a tag start.
    if (pos > 0 && IsSqlNameChar(sql[pos - 1]))
        return pos;
    qsizetype end = pos + 1;
    while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_')))
        ++end;
    // Rejects "$1" (no closing "$") and "$1$" (tag starting with a digit); "$$" passes with an
    // empty tag.
    if (end >= sql.size() || sql[end] != QLatin1Char('$') || (end > pos + 1 && sql[pos + 1].isDigit()))
        return pos;
    const QString tag = sql.mid(pos, end - pos + 1);
    // The closing tag must match exactly, so "$fn$ ... $$ ... $fn$" ends only at the second
    // "$fn$".
    const qsizetype close = sql.indexOf(tag, end + 1);
    return close < 0 ? sql.size() : close + tag.size();
}

}  // namespace

// Requires pos < sql.size(), since sql[pos] is read without a check.
qsizetype SkipSqlLiteralOrComment(const QString& sql, qsizetype pos)
{
    const QChar c = sql[pos];
    const QChar next = pos + 1 < sql.size() ? sql[pos + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return SkipQuoted(sql, pos, c);
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), pos);
        // The result includes the newline, so a "--" comment eats its line end.
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), pos + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    if (c == QLatin1Char('$'))
        return SkipDollarQuoted(sql, pos);
    return pos;
}

}  // namespace quillmar

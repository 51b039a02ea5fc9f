// Literal values in place of bind variables, for SQL script files.
#include "dbwrite/SqlCreator.h"

#include "dbwrite/DBTableStruct.h"
#include "dialect/DBHelper.h"
#include "values/ConvertError.h"

#include <QRegularExpression>

namespace quillmar {

namespace {

const QString SQL_NULL = QStringLiteral("null");

// "'&" loses its quote (no substitution variable may start inside a
// literal) and line breaks become blanks.
QString FlattenForSql(const QString& value)
{
    QString flat = value;
    flat.replace(QLatin1String("'&"), QLatin1String("&"));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return flat;
}

bool IsScriptControlCharacter(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0x7f;
}

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Every occurrence of `search` that stands outside quoted text and is not
// the start of a longer name (":p_A_0" inside ":p_A_0_001") becomes
// `replacement`. Values substituted before are quoted literals, so text in
// them that looks like a bind variable is never touched.
QString ReplaceOutsideQuotes(const QString& statement, const QString& search, const QString& replacement)
{
    QString result;
    result.reserve(statement.size() + replacement.size());
    QChar openQuote;
    qsizetype i = 0;
    while (i < statement.size()) {
        const QChar c = statement[i];
        if (openQuote.isNull() && QStringView(statement).mid(i).startsWith(search)) {
            const qsizetype end = i + search.size();
            if (end >= statement.size() || !IsIdentifierChar(statement[end])) {
                result += replacement;
                i = end;
                continue;
            }
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (openQuote.isNull())
                openQuote = c;
            else if (openQuote == c)
                openQuote = QChar();
        }
        result += c;
        ++i;
    }
    return result;
}

// A number the SQL text can hold as it stands.
bool IsNumericLiteral(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text).hasMatch();
}

bool IsNullNumberWord(const QString& word)
{
    static const QStringList words = {SQL_NULL, QStringLiteral("n/a"), QStringLiteral("na"), QStringLiteral("nan"),
                                      QString(), QStringLiteral("-"), QStringLiteral("--")};
    return words.contains(word);
}

}  // namespace

QString TSqlCreator::SetValueIntoText(const QString& statement, int index, const QString& value)
{
    const QString& column = Table().ColumnNames().at(index);
    QString search = QLatin1Char(':') + ParamName(index);
    const QString v = IsNullValue(column, value) ? SQL_NULL : value;
    QString replacement;
    if (IsDateColumn(column))
        replacement = DateLiteral(index, v, search);
    else if (FieldType(index) == TFieldType::ftBoolean)
        replacement = BooleanLiteral(index, v);
    else if (IsNumberColumn(column))
        replacement = NumberLiteral(index, v);
    else
        replacement = v == SQL_NULL ? SQL_NULL : TextLiteral(v);
    return ReplaceOutsideQuotes(statement, search, replacement);
}

QString TSqlCreator::DateLiteral(int index, const QString& value, QString& search)
{
    const QString flat = FlattenForSql(value);
    const QString word = flat.trimmed().toLower();
    if (IsEmptyDate(word)) {
        search = FValueExpressions.at(index);
        return SQL_NULL;
    }
    if (!FHelper->CurrentDateKeyword().isEmpty() && word == FHelper->CurrentDateKeyword()) {
        search = FValueExpressions.at(index);
        return word;
    }
    return TextLiteral(DateValue(index, flat));
}

QString TSqlCreator::BooleanLiteral(int index, const QString& value)
{
    if (value.isEmpty() || value == SQL_NULL)
        return SQL_NULL;
    const QString number = ParseNumber(index, value, QStringLiteral("SQL"));
    bool ok = false;
    const int flag = number.toInt(&ok);
    if (!ok)
        throw EConvertError::InvalidInteger(number);
    return Helper().BooleanLiteral(flag);
}

QString TSqlCreator::NumberLiteral(int index, const QString& value)
{
    QString flat = FlattenForSql(value);
    if (flat.contains(QLatin1Char('('))) {
        const qsizetype open = flat.indexOf(QLatin1Char('('));
        const qsizetype close = flat.indexOf(QLatin1Char(')'), open + 1);
        flat = flat.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    if (IsNullNumberWord(flat.trimmed().toLower()))
        return SQL_NULL;
    const QString number = ParseNumber(index, flat, QStringLiteral("SQL"));
    // Anything else that came out of the source goes in quoted, for the
    // database to convert or reject; it never becomes SQL of its own.
    return IsNumericLiteral(number) ? number : TextLiteral(number);
}

// Control characters other than tab and line breaks leave the quotes and
// join the text as character expressions: inside quotes a NUL would end the
// script client's line and let the rest of the value run as SQL.
QString TSqlCreator::TextLiteral(const QString& value) const
{
    QString text = value;
    if (FHelper->ScriptSubstitutesAmpersands())
        text.replace(QLatin1String("'&"), QLatin1String("&"));
    const auto quoted = [this](const QString& run) {
        return QLatin1Char('\'') + FHelper->EscapeString(run) + QLatin1Char('\'');
    };
    QStringList parts;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsScriptControlCharacter(c))
            continue;
        const QString expression = FHelper->CharacterExpression(c);
        if (expression.isEmpty())
            throw EConvertError(QStringLiteral("Character %1 cannot be stored in a text of this database").arg(int(c)));
        if (i > runStart)
            parts.append(quoted(text.mid(runStart, i - runStart)));
        parts.append(expression);
        runStart = i + 1;
    }
    if (runStart < text.size() || parts.isEmpty())
        parts.append(quoted(text.mid(runStart)));
    return parts.join(QStringLiteral(" || "));
}

}  // namespace quillmar

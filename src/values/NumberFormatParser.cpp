/*
 * Sorts number texts into notations and rewrites them as plain decimal text. DetectNotation tries
 * the notations in a fixed order, and ConvertNumber rewrites the text by the notation it is given.
 * Both depend on the decimal separator that is fixed at construction. When the target is "DB", the
 * output's decimal mark is then changed to that separator.
 */
#include "values/NumberFormatParser.h"

#include "values/ConvertError.h"
#include "values/SystemLocale.h"

#include <QStringList>

namespace quillmar {

namespace {

// ConvertNumber compares its target text against this, case-sensitively.
const QString TARGET_DB = QStringLiteral("DB");

const QStringList& TrueWords()
{
    static const QStringList words = {QStringLiteral("true"), QStringLiteral("y"), QStringLiteral("yes"),
                                      QString::fromUtf8("\xE6\x98\xAF")};  // 是
    return words;
}

const QStringList& BooleanWords()
{
    static const QStringList words = TrueWords() + QStringList{
        QStringLiteral("false"), QStringLiteral("n"), QStringLiteral("no"),
        QString::fromUtf8("\xE5\x90\xA6")};  // 否
    return words;
}

// Examples with a point as the system separator: "1,5" gives true, "1,234" gives false (thousands)
// and "0,123" gives true. For "1,234,567" the first comma is not followed by exactly three
// characters, and a second comma exists, so the result is false. A trailing minus always counts as
// this notation.
bool IsDecimalComma(const QString& text, QChar systemSeparator)
{
    if (text.endsWith(QLatin1Char('-')))
        return true;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // Three digits after a single comma read as thousands unless the number
    // starts with 0 or the system writes decimals with a comma.
    if (text.size() - comma - 1 == 3)
        return text.left(comma) == QLatin1String("0") || systemSeparator == QLatin1Char(',');
    return text.indexOf(QLatin1Char(','), comma + 1) < 0;
}

// Only upper-case A to F count as letters, and at least one is needed. So "123", "ff" and an empty
// text are not hex. A blank anywhere in the text also rejects it.
bool IsHex(const QString& text)
{
    bool hasLetter = false;
    for (const QChar c : text) {
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!letter && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
        hasLetter = hasLetter || letter;
    }
    return hasLetter;
}

QString TextAfter(const QString& text, QLatin1String marker)
{
    const qsizetype at = text.indexOf(marker);
    // Without the marker the whole text comes back unchanged.
    return at < 0 ? text : text.mid(at + marker.size());
}

QString Unquote(const QString& text, QChar quote)
{
    // Removes only one outer pair of quotes.
    if (text.size() >= 2 && text.startsWith(quote) && text.endsWith(quote))
        return text.mid(1, text.size() - 2);
    return text;
}

// Digits, minus signs and points only: nothing in such a text is a group
// separator, a quote or a blank to remove.
bool IsPlainNumberText(const QString& text, bool& hasPoint)
{
    hasPoint = false;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'.')
            hasPoint = true;
        else if (unit != u'-' && (unit < u'0' || unit > u'9'))
            return false;
    }
    return true;
}

}  // namespace

QString NumberNotationName(TNumberNotation notation)
{
    static const char* const names[] = {"nfUndefined", "nfNethedland", "nfBoolean", "nfHex",
                                        "nfDollar", "nfNumberInt", "nfNumberLong", "nfNormal"};
    // Indexed by ordinal, so this list must follow the enum's order.
    return QString::fromLatin1(names[static_cast<int>(notation)]);
}

TNumberFormatParser::TNumberFormatParser()
    : TNumberFormatParser(TSystemLocale::Current().DecimalSeparator())
{
}

TNumberFormatParser::TNumberFormatParser(QChar decimalSeparator)
    : FDecimalSeparator(decimalSeparator)
{
}

TNumberNotation TNumberFormatParser::DetectNotation(const QString& text) const
{
    // The decimal-comma test runs first and on the untrimmed text, so "1,5" is never taken for any
    // later notation.
    if (IsDecimalComma(text, FDecimalSeparator))
        return TNumberNotation::nfNethedland;
    const QString trimmed = text.trimmed();
    if (BooleanWords().contains(trimmed.toLower()))
        return TNumberNotation::nfBoolean;
    if (IsHex(text))
        return TNumberNotation::nfHex;
    if (trimmed.startsWith(QLatin1Char('$')) || trimmed.startsWith(QLatin1String("US$")))
        return TNumberNotation::nfDollar;
    if (trimmed.startsWith(QLatin1String("NumberInt")))
        return TNumberNotation::nfNumberInt;
    if (trimmed.startsWith(QLatin1String("NumberLong")))
        return TNumberNotation::nfNumberLong;
    return TNumberNotation::nfNormal;
}

QString TNumberFormatParser::ConvertNumber(const QString& text, TNumberNotation notation,
                                           const QString& target) const
{
    const bool toDb = target == TARGET_DB;
    const bool systemComma = FDecimalSeparator == QLatin1Char(',');
    // The common case: a plain number comes out as it went in, since only a
    // decimal comma system changes its point.
    bool hasPoint = false;
    // Texts like "-12", or "3.14" when the system separator is a point, come back untouched; they
    // hold no quotes or blanks to strip.
    if ((notation == TNumberNotation::nfNormal || notation == TNumberNotation::nfUndefined)
        && IsPlainNumberText(text, hasPoint) && (!hasPoint || FDecimalSeparator == QLatin1Char('.')))
        return text;
    QString result = text;
    switch (notation) {
    case TNumberNotation::nfNethedland:
        // A comma system sending to the database reads the comma itself, so the text is left as it
        // is apart from unquoting.
        if (toDb && systemComma)
            break;
        // "1.234,5-" becomes "-1.234,5", then "-1234,5", then "-1234.5".
        if (result.endsWith(QLatin1Char('-'))) {
            result.chop(1);
            result.prepend(QLatin1Char('-'));
        }
        result.remove(QLatin1Char('.'));
        result.replace(QLatin1Char(','), QLatin1Char('.'));
        break;
    case TNumberNotation::nfBoolean:
        result = TrueWords().contains(text.trimmed().toLower()) ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case TNumberNotation::nfHex: {
        bool ok = false;
        // Read as base 16: "1F" gives "31". The error text carries a '$' before the value.
        const qulonglong number = text.trimmed().toULongLong(&ok, 16);
        if (!ok)
            throw EConvertError::InvalidInteger(QLatin1Char('$') + text);
        result = QString::number(number);
        break;
    }
    case TNumberNotation::nfDollar:
        // "US$12" and "$12" give "12"; a blank after the sign is trimmed at the end.
        result = TextAfter(text, QLatin1String("$"));
        break;
    case TNumberNotation::nfNumberInt:
    case TNumberNotation::nfNumberLong:
        // "NumberLong(42)" gives "42".
        result = TextAfter(text, notation == TNumberNotation::nfNumberInt ? QLatin1String("NumberInt(")
                                                                         : QLatin1String("NumberLong("))
                     .trimmed();
        if (result.endsWith(QLatin1Char(')')))
            result.chop(1);
        break;
    case TNumberNotation::nfNormal:
    case TNumberNotation::nfUndefined:
        // Commas are dropped as group separators: "1,234.5" gives "1234.5". When a comma system
        // sends to the database, points become commas instead.
        if (toDb && systemComma)
            result.replace(QLatin1Char('.'), QLatin1Char(','));
        else
            result.remove(QLatin1Char(','));
        break;
    }
    // This applies only to other separators; when the separator is a point, the replace changes
    // nothing.
    if (toDb && !FDecimalSeparator.isNull() && FDecimalSeparator != QLatin1Char(' ') && !systemComma)
        result.replace(QLatin1Char('.'), FDecimalSeparator);
    // Single quotes are stripped before double quotes, then blanks: "'12'" gives "12".
    return Unquote(Unquote(result, QLatin1Char('\'')), QLatin1Char('"')).trimmed();
}

}  // namespace quillmar

/*
 * Reads one column's numeric texts, deciding per column how non-JSON text is written and refusing
 * later texts that do not fit. Read sends JSON-shaped numbers straight to the parser in normal
 * notation. Any other text is checked against NotationShape, the whole-text pattern of the
 * column's notation. The parser's DetectNotation picks that notation from the first such text, and
 * it then stays fixed. IsJsonNumber and WholeNumberText are static helpers that work on strings
 * alone.
 */
#include "values/ColumnNumberReader.h"

#include "values/ConvertError.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace quillmar {

namespace {

// The whole text a notation accepts, before ConvertNumber rewrites it. One
// enclosing pair of quotes is allowed, as ConvertNumber removes it.
const QRegularExpression& NotationShape(TNumberNotation notation)
{
    // Wraps a notation body so the whole text must match, allowing surrounding whitespace and one
    // pair of quotes. The backreference \1 requires the closing quote to equal the opening one: a
    // value in two single quotes matches, but one opened with a single quote and closed with a
    // double quote does not.
    static const auto anchored = [](const char* body) {
        return QRegularExpression(QStringLiteral(R"(^\s*(['"]?)\s*%1\s*\1\s*$)").arg(QLatin1String(body)));
    };
    // Digits with an optional decimal point, thousands grouped by commas or
    // not grouped at all, an optional exponent.
    static const QRegularExpression normal =
        anchored(R"([+-]?(\d{1,3}(,\d{3})+(\.\d*)?|\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?)");
    // The same with the roles of comma and point exchanged; a trailing minus.
    static const QRegularExpression decimalComma =
        anchored(R"([+-]?(\d{1,3}(\.\d{3})+(,\d*)?|\d+(,\d*)?|,\d+)-?)");
    static const QRegularExpression boolean = anchored(R"((?i)(true|false|yes|no|y|n|\x{662F}|\x{5426}))");
    // Unlike the other shapes, this one is not wrapped by anchored, so it accepts only upper-case
    // hex digits with no whitespace or quotes around them.
    static const QRegularExpression hex = QRegularExpression(QStringLiteral(R"(^[0-9A-F]+$)"));
    static const QRegularExpression dollar = anchored(R"((US)?\$\s*[+-]?(\d+(\.\d*)?|\.\d+))");
    static const QRegularExpression numberInt = anchored(R"(NumberInt\(\s*"?[+-]?\d+"?\s*\))");
    static const QRegularExpression numberLong = anchored(R"(NumberLong\(\s*"?[+-]?\d+"?\s*\))");
    switch (notation) {
    case TNumberNotation::nfNethedland:
        return decimalComma;
    case TNumberNotation::nfBoolean:
        return boolean;
    case TNumberNotation::nfHex:
        return hex;
    case TNumberNotation::nfDollar:
        return dollar;
    case TNumberNotation::nfNumberInt:
        return numberInt;
    case TNumberNotation::nfNumberLong:
        return numberLong;
    case TNumberNotation::nfNormal:
    // An undefined notation falls back to the normal shape, so the text is then checked as a
    // decimal-point number.
    case TNumberNotation::nfUndefined:
        break;
    }
    return normal;
}

QString NotationDescription(TNumberNotation notation)
{
    switch (notation) {
    case TNumberNotation::nfNethedland:
        return QStringLiteral("numbers with a decimal comma");
    case TNumberNotation::nfBoolean:
        return QStringLiteral("the words true/false, yes/no, y/n");
    case TNumberNotation::nfHex:
        return QStringLiteral("hexadecimal numbers");
    case TNumberNotation::nfDollar:
        return QStringLiteral("dollar amounts");
    case TNumberNotation::nfNumberInt:
        return QStringLiteral("NumberInt(...) values");
    case TNumberNotation::nfNumberLong:
        return QStringLiteral("NumberLong(...) values");
    case TNumberNotation::nfNormal:
    case TNumberNotation::nfUndefined:
        break;
    }
    return QStringLiteral("numbers with a decimal point");
}

}  // namespace

TColumnNumberReader::TColumnNumberReader(const TNumberFormatParser& parser) : FParser(&parser) {}

bool TColumnNumberReader::IsJsonNumber(const QString& text)
{
    // Scanned by hand: every number of a run passes here.
    qsizetype at = 0;
    const qsizetype size = text.size();
    // Consumes a run of ASCII digits starting at at, returns how many it took, and leaves at just
    // after them.
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < size && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'))
            ++at;
        return at - from;
    };
    if (at < size && text[at] == QLatin1Char('-'))
        ++at;
    const qsizetype integerStart = at;
    const qsizetype integerDigits = digits();
    // A lone "0" passes, but "01" fails, and so does a bare "-".
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == QLatin1Char('0')))
        return false;
    if (at < size && text[at] == QLatin1Char('.')) {
        ++at;
        if (digits() == 0)
            return false;
    }
    if (at < size && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
        ++at;
        if (at < size && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == size;
}

std::optional<QString> TColumnNumberReader::WholeNumberText(const QString& jsonNumber)
{
    // Longer than any integer a database column holds.
    constexpr qsizetype MAX_DIGITS = 100;
    const bool negative = jsonNumber.startsWith(QLatin1Char('-'));
    const qsizetype exponentAt = jsonNumber.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    // The mantissa is the text between the sign and the exponent. For "-2.50e1" the 'e' is at
    // index 5, so mid(1, 4) gives "2.50", and the exponent is read from "1".
    const QString mantissa = jsonNumber.mid(negative ? 1 : 0, exponentAt < 0 ? -1 : exponentAt - (negative ? 1 : 0));
    bool exponentRead = true;
    const long long exponent = exponentAt < 0 ? 0 : jsonNumber.mid(exponentAt + 1).toLongLong(&exponentRead);
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const QString digits = QString(mantissa).remove(QLatin1Char('.'));
    // Counts the digits before the point once the exponent has moved it. For "2.50e1", the point
    // at 1 plus exponent 1 gives 2 integer digits out of "250". A negative exponent can make this
    // zero or less.
    const long long integerDigits = (point < 0 ? mantissa.size() : point) + (exponentRead ? exponent : 0);
    // The cap also keeps leftJustified from padding a huge exponent such as "1e1000000" into an
    // equally huge string.
    if (!exponentRead || integerDigits > MAX_DIGITS)
        return std::nullopt;
    // The digits after the decimal point, once the exponent has moved it.
    const qsizetype kept = static_cast<qsizetype>(std::max(0LL, integerDigits));
    const QStringView fraction = QStringView(digits).mid(kept);
    // Any nonzero digit past the kept ones is a fraction. So "2.55e1" gives nothing, while
    // "2.50e1" keeps "25".
    if (!std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == QLatin1Char('0'); }))
        return std::nullopt;
    // Pads with zeros when the exponent reaches past the written digits. "1E3" has digits "1" and
    // kept 4, which gives "1000".
    QString whole = digits.left(kept).leftJustified(kept, QLatin1Char('0'));
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    // kept is zero when the exponent pushes every digit into the fraction. "0e-5", for example,
    // leaves an empty string, which is written as "0".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // A minus is kept only on a nonzero result, so "-0" and "-0.0e2" both give "0".
    return negative && whole != QLatin1String("0") ? QLatin1Char('-') + whole : whole;
}

QString TColumnNumberReader::Read(const QString& text, const QString& target)
{
    // JSON-shaped texts bypass the column's notation: they neither set it nor are tested against
    // it.
    if (IsJsonNumber(text.trimmed()))
        return FParser->ConvertNumber(text.trimmed(), TNumberNotation::nfNormal, target);
    if (FNotation == TNumberNotation::nfUndefined) {
        // Only a text that is a number in its own notation decides the
        // column's notation.
        const TNumberNotation notation = FParser->DetectNotation(text);
        // The first non-JSON text must itself fit the notation detected for it. Otherwise the
        // exception leaves the column's notation undecided, and the next text tries again.
        if (!NotationShape(notation).match(text).hasMatch())
            throw EConvertError(QStringLiteral("'%1' is not a number").arg(text));
        FNotation = notation;
        FFirstText = text;
    } else if (!NotationShape(FNotation).match(text).hasMatch()) {
        throw EConvertError(QStringLiteral("'%1' is not a number written like the other texts of this column, "
                                           "which the first one ('%2') showed to be %3")
                                .arg(text, FFirstText, NotationDescription(FNotation)));
    }
    // The untrimmed text is passed here, unlike in the JSON branch, in the same form the shape
    // check accepted.
    return FParser->ConvertNumber(text, FNotation, target);
}

}  // namespace quillmar

/*
 * Oracle flavour of the date parser. OracleFormatModel turns masks into Oracle format models and
 * is given to the base along with the two seven-digit fraction masks. PreprocessValue cuts
 * fractions to six digits before a value is read. FinishValue turns local month and meridian words
 * into English, unwraps ISODate text and writes sysdate. SqlExpression wraps a model in SQL chosen
 * by the column's type.
 */
#include "values/OracleDateFormatParser.h"

#include "values/DateTimeText.h"

#include <QRegularExpression>

#include <array>

namespace quillmar {

namespace {

const QString SEVEN_FRACTION_MASK = QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff");
const QString SEVEN_FRACTION_ZONE_MASK = QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff TZR");
const QString ISO_DATE_MASK = QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffTZR");
const QString DATE_TIME_MODEL = QStringLiteral("YYYY-MM-DD HH24:MI:SS");
const QString TIMESTAMP_MODEL = QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF6");

// Runs of 12 down to 1 letters f, longest first so a long run is not split.
const std::array<QRegularExpression, 12>& FractionRuns()
{
    // Compiled once; index 0 holds f{12} and index 11 holds f{1}.
    static const std::array<QRegularExpression, 12> runs = [] {
        std::array<QRegularExpression, 12> result;
        for (int n = 12; n >= 1; --n)
            result[static_cast<size_t>(12 - n)] = QRegularExpression(QStringLiteral("f{%1}").arg(n));
        return result;
    }();
    return runs;
}

// Every T outside a double-quoted literal becomes the literal "T" (the ISO
// date-time separator); quoted text, already a literal, stays as it is.
QString QuoteSeparatorT(const QString& mask)
{
    // "yyyy-mm-ddThh24" becomes yyyy-mm-dd"T"hh24.
    QString result;
    bool quoted = false;
    for (const QChar c : mask) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('T') && !quoted)
            result += QLatin1String("\"T\"");
        else
            result += c;
    }
    return result;
}

// A format model goes into SQL inside single quotes.
QString SqlText(const QString& text)
{
    QString doubled = text;
    // A quote inside the model is doubled, as SQL string literals need.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString Reformat(const QString& outer, const QString& inner, const QString& model, const QString& through)
{
    // Gives outer(to_char(inner(ParamName,'model'),'through'),'through'): the value is read under
    // its own model, then written and read again under the plainer one.
    return QStringLiteral("%1(to_char(%2(ParamName,%3),%4),%4)").arg(outer, inner, SqlText(model), SqlText(through));
}

}  // namespace

TOracleDateFormatParser::TOracleDateFormatParser()
    : TDateFormatParser(OracleFormatModel, {SEVEN_FRACTION_MASK, SEVEN_FRACTION_ZONE_MASK})
{
}

void TOracleDateFormatParser::PreprocessValue()
{
    // Oracle reads at most six fraction digits.
    if (Mask == SEVEN_FRACTION_MASK) {
        // Under this mask the seventh fraction digit is the value's last character.
        Value.chop(1);
        return;
    }
    // For other masks, digits beyond six after the first point are removed: "12:00:00.1234567"
    // becomes "12:00:00.123456". A date written with points, such as "01.02.2024", has fewer than
    // seven digits after its first point and is left alone.
    const qsizetype dot = Value.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    qsizetype digits = 0;
    while (dot + 1 + digits < Value.size() && Value[dot + 1 + digits].isDigit())
        ++digits;
    if (digits > 6)
        Value.remove(dot + 1 + 6, digits - 6);
}

void TOracleDateFormatParser::FinishValue()
{
    // Once a value under a mask has shown a local meridian word, the mask is remembered, and later
    // values under it are translated without being checked first. Months are handled the same way
    // below.
    if (MeridianMasks.contains(Mask)
        || (Mask.contains(QLatin1String("AM")) && Translator().HasLocalMeridian(Value))) {
        MeridianMasks.insert(Mask);
        Value = Translator().ToEnglishMeridian(Value);
    }
    if (MonthMasks.contains(Mask)
        || (Mask.toUpper().contains(QLatin1String("MON")) && Translator().HasLocalMonth(Value))) {
        MonthMasks.insert(Mask);
        Value = Translator().ToEnglishMonth(Value);
    }
    if (Mask.contains(QLatin1String("ISODate"))) {
        // ISODate("...") keeps the text between the quotes.
        const QLatin1String opening("ISODate(\"");
        const qsizetype start = Value.indexOf(opening, 0, Qt::CaseInsensitive);
        if (start >= 0) {
            const qsizetype from = start + opening.size();
            const qsizetype end = Value.indexOf(QLatin1String("\")"), from);
            // ISODate("2024-01-02") becomes 2024-01-02; without the closing quote and parenthesis,
            // the rest of the value is kept.
            Value = Value.mid(from, end < 0 ? -1 : end - from);
        }
    }
    if (Value.compare(QLatin1String("sysdate"), Qt::CaseInsensitive) == 0) {
        // Adapts the column's model to FormatDateTime: MI becomes NN, every "24" is removed (so
        // HH24 becomes HH), and FF6 becomes six literal zeros.
        QString model = Format;
        model.replace(QLatin1String("MI"), QLatin1String("NN"));
        model.replace(QLatin1String("mi"), QLatin1String("NN"));
        model.remove(QLatin1String("24"));
        model.replace(QLatin1String("FF6"), QLatin1String("\"000000\""));
        if (model.isEmpty())
            model = QStringLiteral("YYYY-MM-DD HH:NN:SS");
        Value = FormatDateTime(model, QDateTime::currentDateTime());
    }
}

QString TOracleDateFormatParser::OracleFormatModel(const QString& mask)
{
    QString result = mask;
    // TZR becomes hours and minutes of offset.
    result.replace(QLatin1String("TZR"), QLatin1String("TZH:TZM"));
    for (size_t i = 0; i < FractionRuns().size(); ++i)
        result.replace(FractionRuns()[i], QStringLiteral("FF%1").arg(12 - static_cast<int>(i)));
    // Lower-cased for a moment so that their T escapes the quoting below.
    result.replace(QLatin1String("TZ"), QLatin1String("tz"));
    result.replace(QLatin1String("Time"), QLatin1String("time"));
    // Zone words are literals in a format model, not format elements.
    static const QRegularExpression zoneWord(QStringLiteral(R"((?<!")(UTC|GMT)(?!"))"));
    // UTC becomes "UTC", unless it is already quoted.
    result.replace(zoneWord, QStringLiteral("\"\\1\""));
    if (result != QLatin1String("CANNOT DETECT"))
        result = QuoteSeparatorT(result);
    // Collapses the doubled quoting a mask gets when it already held "T".
    result.replace(QLatin1String("\"\"T\"\""), QLatin1String("\"T\""));
    // The replace quotes each Z in the model, not only the last one.
    if (result.endsWith(QLatin1Char('Z')))
        result.replace(QLatin1Char('Z'), QLatin1String("\"Z\""));
    return result.toUpper();
}

QString TOracleDateFormatParser::SqlExpression(const QString& format, TFieldType columnType) const
{
    QString model = format;
    // Excel formats skip translation; an ISODate format is first replaced by the fixed ISO mask.
    if (!model.toUpper().contains(QLatin1String("EXCEL"))) {
        if (model.contains(QLatin1String("ISODATE"), Qt::CaseInsensitive))
            model = ISO_DATE_MASK;
        model = TranslateMask(model);
    }
    model.replace(QLatin1String("EXCEL DATETIME"), DATE_TIME_MODEL, Qt::CaseInsensitive);
    model.replace(QLatin1String("EXCEL DATE"), QLatin1String("YYYY-MM-DD"), Qt::CaseInsensitive);
    model.replace(QLatin1String("EXCEL TIME"), QLatin1String("HH24:MI:SS"), Qt::CaseInsensitive);

    if (!model.contains(QLatin1String("TZH:TZM"))) {
        // A fraction without a zone, in a column that is not a timestamp, is read as a timestamp
        // and passed on at whole seconds, so TO_DATE never sees FF.
        if (model.contains(QLatin1String("FF")) && columnType != TFieldType::ftTimeStamp)
            return Reformat(QStringLiteral("TO_DATE"), QStringLiteral("TO_TIMESTAMP"), model, DATE_TIME_MODEL);
        return model;
    }
    // With a zone, an offset column takes the model as it is. A timestamp column is written
    // through the six-digit timestamp model, and any other column through the date-time model.
    if (columnType == TFieldType::ftTimeStampOffset)
        return model;
    if (columnType == TFieldType::ftTimeStamp)
        return Reformat(QStringLiteral("TO_TIMESTAMP"), QStringLiteral("TO_TIMESTAMP_TZ"), model, TIMESTAMP_MODEL);
    return Reformat(QStringLiteral("TO_DATE"), QStringLiteral("TO_TIMESTAMP_TZ"), model, DATE_TIME_MODEL);
}

}  // namespace quillmar

#include "values/IsoDateFormatParser.h"

#include "values/ConvertError.h"
#include "values/ExcelDate.h"
#include "values/ShellDate.h"

#include <QTimeZone>

#include <algorithm>
#include <array>

namespace quillmar {

namespace {

// Microseconds: the finest part both PostgreSQL and the text form keep.
constexpr int MAX_FRACTION_DIGITS = 6;

bool IsExcelMask(const QString& mask)
{
    return mask.startsWith(QLatin1String("Excel "));
}

bool HasTimePart(const QString& mask)
{
    return mask.contains(QLatin1String("hh"));
}

bool HasDatePart(const QString& mask)
{
    return mask.contains(QLatin1String("yy")) || mask.contains(QLatin1String("dd"))
           || mask.contains(QLatin1String("mon")) || mask.contains(QLatin1String("mm"));
}

bool HasZone(const QString& mask)
{
    return mask.contains(QLatin1String("TZR")) || mask.endsWith(QLatin1Char('Z')) || mask.contains(QLatin1String("UTC"))
           || mask.contains(QLatin1String("GMT"));
}

// The length of the longest run of "f" in the mask: its fraction digits.
int FractionDigits(const QString& mask)
{
    int longest = 0;
    int run = 0;
    for (const QChar c : mask) {
        run = c == QLatin1Char('f') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The last run of exactly `digits` digits in the value: the fraction stands
// after every other part of that length.
QString FractionText(const QString& value, int digits)
{
    // Masks have at most twelve fraction letters; compiled once per length.
    static const std::array<QRegularExpression, 13> runs = [] {
        std::array<QRegularExpression, 13> result;
        for (int n = 1; n < 13; ++n)
            result[static_cast<size_t>(n)] = QRegularExpression(QStringLiteral(R"((?<!\d)\d{%1}(?!\d))").arg(n));
        return result;
    }();
    QString last;
    for (auto it = runs.at(static_cast<size_t>(std::min(digits, 12))).globalMatch(value); it.hasNext();)
        last = it.next().captured(0);
    return last.left(MAX_FRACTION_DIGITS);
}

// The zone offset in seconds east of UTC, read after the time of day; a
// bare "Z", "UTC" or "GMT" is UTC.
int ZoneOffsetSeconds(const QString& value)
{
    static const QRegularExpression timeOfDay(QStringLiteral(R"(\d{1,2}:\d{1,2}(:\d{1,2})?([.:]\d+)?)"));
    static const QRegularExpression offset(QStringLiteral(R"(([+-])?(\d{1,2}):?(\d{2})?)"));
    const QRegularExpressionMatch time = timeOfDay.match(value);
    const QString rest = time.hasMatch() ? value.mid(time.capturedEnd()) : QString();
    const QRegularExpressionMatch zone = offset.match(rest);
    if (!zone.hasMatch())
        return 0;
    const int seconds = zone.captured(2).toInt() * 3600 + zone.captured(3).toInt() * 60;
    return zone.captured(1) == QLatin1String("-") ? -seconds : seconds;
}

QString OffsetText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Whether a local AM or PM word could stand inside a plain ISO date, which
// holds nothing but digits, '-', ':', ' ' and 'T'.
bool MeridianFitsPlainDates(const TSystemLocale& locale)
{
    const auto fits = [](const QString& word) {
        return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')
                   || c == QLatin1Char(':') || c == QLatin1Char(' ') || c == QLatin1Char('T');
        });
    };
    return fits(locale.AmText()) || fits(locale.PmText());
}

}  // namespace

TIsoDateFormatParser::TIsoDateFormatParser() : FMeridianFitsPlainDates(MeridianFitsPlainDates(Locale())) {}

void TIsoDateFormatParser::FinishValue()
{
    QString text = Value.trimmed();
    if (text.compare(QLatin1String("sysdate"), Qt::CaseInsensitive) == 0) {
        Value = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return;
    }
    // The base has already written spreadsheet numbers as ISO text.
    if (IsExcelMask(Mask))
        return;
    // Most values are plain ISO text, which means one moment whatever the
    // column's mask: read directly, they give what detection and their own
    // mask's pattern would. (A mask with a zone glued to the seconds would
    // read 23:59:59 as second 5 in a zone +9.)
    if (!PlainMask.isEmpty() && !(FMeridianFitsPlainDates && Translator().HasLocalMeridian(text))) {
        Value = PlainIso;
        return;
    }
    FinishThroughPatterns(text);
}

void TIsoDateFormatParser::FinishThroughPatterns(QString text)
{
    QString mask = Mask;
    // A shell date under a column of another mask is still read by its inner
    // text, as the check before read it.
    if (ReadsAsShellDate(text, mask)) {
        text = UnwrapIsoDate(text);
        mask = Detector().Detect(text);
    }
    // A value that does not fit the column's mask is read in its own
    // notation; the check before has refused it when that is none.
    const QRegularExpression* columnPattern = MaskExpression(mask);
    if (!columnPattern || !columnPattern->match(text).hasMatch())
        mask = Detector().Detect(text);
    if (IsExcelMask(mask)) {
        Value = ExcelNumberToText(text, Locale().DecimalSeparator());
        return;
    }
    if (Translator().HasLocalMeridian(text))
        text = Translator().ToEnglishMeridian(text);
    const QRegularExpression* pattern = MaskExpression(mask);
    // Detection reads letters in upper case ("t" for "T").
    if (pattern && !pattern->match(text).hasMatch())
        text = TDateFormatDetector::Normalise(text);
    // Stored as it stands, such a value would sit in a date column as text
    // that no date function reads.
    if (!pattern || !pattern->match(text).hasMatch())
        throw EConvertError::InvalidDate(Value);
    Value = IsoText(text, mask);
}

QString TIsoDateFormatParser::IsoText(const QString& value, const QString& mask) const
{
    const QDateTime parts = ToDateTime(value, mask);
    const int fractionDigits = FractionDigits(mask);
    const QString fraction = fractionDigits > 0 ? FractionText(value, fractionDigits) : QString();
    if (!HasTimePart(mask))
        return parts.date().toString(Qt::ISODate);

    QDate date = parts.date();
    QTime time = parts.time();
    QString zone;
    if (HasZone(mask)) {
        const int offset = ZoneOffsetSeconds(value);
        if (KeepsZoneOffset()) {
            zone = OffsetText(offset);
        } else {
            const QDateTime utc =
                QDateTime(date, QTime(time.hour(), time.minute(), time.second()), QTimeZone(offset))
                    .toUTC();
            date = utc.date();
            time = utc.time();
        }
    }
    QString text = time.toString(QStringLiteral("HH:mm:ss"));
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    if (HasDatePart(mask))
        text = date.toString(Qt::ISODate) + QLatin1Char(' ') + text;
    return text + zone;
}

}  // namespace quillmar

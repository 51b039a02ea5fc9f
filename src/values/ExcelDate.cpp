/*
 * Turns a spreadsheet day number into date or time text. ReadNumber maps the system decimal
 * separator to a point and parses the result under the C locale. ExcelNumberToText bounds the
 * number, splits its absolute value into whole days and milliseconds of the day, and counts the
 * days on from EpochDate.
 */
#include "values/ExcelDate.h"

#include "values/ConvertError.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace quillmar {

namespace {

constexpr qint64 MSECS_PER_DAY = 86400000;
// 9999-12-31, the last day the runtime's date-time holds.
constexpr qint64 MAX_DAY_NUMBER = 2958465;

// The system's decimal separator is read first; a full stop is accepted as
// well, because JSON always writes its numbers that way.
double ReadNumber(const QString& value, QChar decimalSeparator)
{
    QString text = value.trimmed();
    if (!decimalSeparator.isNull() && decimalSeparator != QLatin1Char('.'))
        text.replace(decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    // Any unparsable text becomes 0.0, which comes out as "00:00:00".
    return ok ? number : 0.0;
}

QDate EpochDate()
{
    return QDate(1899, 12, 30);
}

}  // namespace

QString ExcelNumberToText(const QString& value, QChar decimalSeparator)
{
    const double number = ReadNumber(value, decimalSeparator);
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(MAX_DAY_NUMBER + 1))
        throw EConvertError::InvalidDate(value);

    // Rounded to the millisecond: 1.5 gives 129600000 ms, which is day 1 at 12:00:00, so the text
    // "1.5" gives "1899-12-31 12:00:00".
    const qint64 totalMs = std::llround(std::fabs(number) * static_cast<double>(MSECS_PER_DAY));
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(totalMs % MSECS_PER_DAY));
    // Every negative number is also below 1, so it gives only the time of day of its absolute
    // value: -0.25 gives "06:00:00".
    if (number < 1)
        return time.toString(QStringLiteral("HH:mm:ss"));

    const qint64 days = totalMs / MSECS_PER_DAY;
    if (days > MAX_DAY_NUMBER)
        throw EConvertError::InvalidDate(value);
    const QDate date = EpochDate().addDays(days);
    // The full-stop test looks at the text as given, not at the text after the separator has been
    // mapped.
    if (!value.contains(QLatin1Char('.')))
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace quillmar

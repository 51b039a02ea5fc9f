/*
 * Writes a moment as text by walking the format left to right: at each position an upper-cased
 * copy is tested for a format element, and the moment's part for the first match is appended.
 * Quoted text and unmatched characters are copied from the format as given, so their case stays.
 * HasMeridian is checked once on the whole format, so an AM or PM anywhere makes every HH a
 * 12-hour value. TwoDigits pads each numeric part.
 */
#include "values/DateTimeText.h"

namespace quillmar {

namespace {

QString TwoDigits(int number)
{
    // Pads to width two with zeros: 7 gives "07"; a number of three or more digits keeps all of
    // them.
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

bool HasMeridian(const QString& format)
{
    return format.contains(QLatin1String("AM"), Qt::CaseInsensitive)
           || format.contains(QLatin1String("PM"), Qt::CaseInsensitive);
}

}  // namespace

QString FormatDateTime(const QString& format, const QDateTime& moment)
{
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const char* const days[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    const QDate date = moment.date();
    const QTime time = moment.time();
    const bool twelveHour = HasMeridian(format);
    const QString upper = format.toUpper();

    QString result;
    qsizetype i = 0;
    // Elements are tested in branch order, so YYYY must stay ahead of YY or a four-digit year
    // would be written as two two-digit years.
    auto at = [&](QLatin1String token) { return QStringView(upper).mid(i).startsWith(token); };
    while (i < upper.size()) {
        const QChar c = upper[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // An unclosed quote takes the rest of the format as literal text; i then passes the
            // end and the loop stops.
            const qsizetype close = format.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            result += format.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (at(QLatin1String("YYYY"))) {
            result += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (at(QLatin1String("YY"))) {
            // 2024 gives "24"; 2005 gives "05".
            result += TwoDigits(date.year() % 100);
            i += 2;
        } else if (at(QLatin1String("MON"))) {
            result += QLatin1String(months[date.month() - 1]);
            i += 3;
        } else if (at(QLatin1String("MM"))) {
            result += TwoDigits(date.month());
            i += 2;
        } else if (at(QLatin1String("DD"))) {
            result += TwoDigits(date.day());
            i += 2;
        } else if (at(QLatin1String("DY"))) {
            result += QLatin1String(days[date.dayOfWeek() - 1]);
            i += 2;
        } else if (at(QLatin1String("HH"))) {
            const int hour = time.hour();
            // In 12-hour form hour 0 gives 12, 13 gives 01 and 12 stays 12.
            result += TwoDigits(twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour);
            i += 2;
        } else if (at(QLatin1String("NN"))) {
            result += TwoDigits(time.minute());
            i += 2;
        } else if (at(QLatin1String("SS"))) {
            result += TwoDigits(time.second());
            i += 2;
        } else if (at(QLatin1String("FF"))) {
            i += 2;
            qsizetype digits = 0;
            while (i + digits < upper.size() && upper[i + digits].isDigit())
                ++digits;
            // The digits after FF are a count, not part of the moment: FF3 writes "000" and a bare
            // FF writes six zeros. The moment's real fraction is never written.
            const int count = digits == 0 ? 6 : upper.mid(i, digits).toInt();
            result += QString(count, QLatin1Char('0'));
            i += digits;
        } else if (at(QLatin1String("AM")) || at(QLatin1String("PM"))) {
            // Hours 0 to 11 give AM and 12 to 23 give PM, whichever of the two words the format
            // held.
            result += time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM");
            i += 2;
        } else if (at(QLatin1String("TZH")) || at(QLatin1String("TZM"))) {
            // For a zone five and a half hours east, the offset is 19800 seconds, which is 330
            // minutes, so TZH writes "+05" and TZM writes "30". For -210 minutes TZH writes "-03"
            // and TZM writes "30"; TZM never carries a sign.
            const int offset = moment.offsetFromUtc() / 60;
            // The third letter of the matched token tells TZH from TZM.
            const bool hours = upper[i + 2] == QLatin1Char('H');
            result += hours ? (offset < 0 ? QLatin1String("-") : QLatin1String("+")) + TwoDigits(std::abs(offset) / 60)
                            : TwoDigits(std::abs(offset) % 60);
            i += 3;
        } else {
            // The character is copied from the original format, not from the upper-cased copy, so
            // its case is kept.
            result += format[i];
            ++i;
        }
    }
    return result;
}

}  // namespace quillmar

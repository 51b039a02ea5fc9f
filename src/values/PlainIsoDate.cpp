/*
 * Recognises the three fixed-width ISO date forms by length and character position alone, so these
 * common values skip pattern matching. ReadPlainIsoDate picks the form by length, 10 or 19.
 * IsPlainDate then checks the dashes and the calendar date, and IsPlainTime checks the colons and
 * the clock ranges. Number turns each fixed run of ASCII digits into an int, or -1, so any
 * non-digit fails the range checks that follow.
 */
#include "values/PlainIsoDate.h"

#include <QDate>

namespace quillmar {

namespace {

constexpr qsizetype DATE_LENGTH = 10;      // yyyy-mm-dd
constexpr qsizetype DATE_TIME_LENGTH = 19;  // yyyy-mm-dd hh:mi:ss

// The number written by `count` ASCII digits at `at`, or -1. The patterns'
// \d also takes other scripts' digits; those go the slow way.
int Number(const QString& text, qsizetype at, int count)
{
    int number = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

bool IsPlainDate(const QString& text)
{
    // Indexes 4 and 7 always exist here, because ReadPlainIsoDate calls this only for texts of
    // length 10 or 19.
    if (text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return false;
    const int year = Number(text, 0, 4);
    const int month = Number(text, 5, 2);
    const int day = Number(text, 8, 2);
    // Four digits give 0-9999, and the year test keeps 1000-9999. The non-negative tests reject a
    // -1 from Number. QDate::isValid rejects month 0 or dates such as "2024-02-30".
    return year >= 1000 && month >= 0 && day >= 0 && QDate::isValid(year, month, day);
}

bool IsPlainTime(const QString& text, qsizetype at)
{
    if (text[at + 2] != QLatin1Char(':') || text[at + 5] != QLatin1Char(':'))
        return false;
    const int hour = Number(text, at, 2);
    const int minute = Number(text, at + 3, 2);
    const int second = Number(text, at + 6, 2);
    // "23:59:59" passes, while "24:00:00" fails the hour range and "12:60:00" fails the minute
    // range.
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

}  // namespace

QLatin1String ReadPlainIsoDate(const QString& text, QString& iso)
{
    if (text.size() == DATE_LENGTH) {
        if (!IsPlainDate(text))
            return {};
        iso = text;
        return QLatin1String("yyyy-mm-dd");
    }
    // The length test comes first, so the two checks index only within 19 characters; the time
    // part starts at 11, just after the separator.
    if (text.size() != DATE_TIME_LENGTH || !IsPlainDate(text) || !IsPlainTime(text, DATE_LENGTH + 1))
        return {};
    const QChar separator = text[DATE_LENGTH];
    if (separator == QLatin1Char(' ')) {
        iso = text;
        return QLatin1String("yyyy-mm-dd hh24:mi:ss");
    }
    if (separator != QLatin1Char('T'))
        return {};
    iso = text;
    // The mask keeps the T, but the bound text gets a space: "2024-03-05T13:45:10" is bound as
    // "2024-03-05 13:45:10".
    iso[DATE_LENGTH] = QLatin1Char(' ');
    return QLatin1String("yyyy-mm-ddThh24:mi:ss");
}

}  // namespace quillmar

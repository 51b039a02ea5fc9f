/*
 * Tests the schedule arithmetic of task triggers. NextRunTime must find the first run strictly
 * after a given moment, TriggerString must say a trigger in one English sentence, and the mask
 * helpers must build week-day, month-day and month bits. Small builders fill a TTaskTrigger from
 * ISO date text and an HH:mm time, leaving other fields at their defaults. The run cases form a
 * parameterised table named per case, so a failure names its schedule.
 */
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "tasks/TaskTrigger.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;
// Invalid text gives an invalid date or date-time rather than an error.
QDate D(const char* text) { return QDate::fromString(S(text), Qt::ISODate); }
QDateTime DT(const char* text) { return QDateTime::fromString(S(text), Qt::ISODate); }

TTaskTrigger Trigger(TTriggerKind kind, const char* begin, const char* time)
{
    TTaskTrigger trigger;
    trigger.Kind = kind;
    trigger.BeginDate = D(begin);
    // Two-digit 24-hour time, e.g. "08:15".
    trigger.StartTime = QTime::fromString(S(time), S("HH:mm"));
    return trigger;
}

TTaskTrigger Daily(const char* begin, const char* time, int interval)
{
    TTaskTrigger trigger = Trigger(TTriggerKind::Daily, begin, time);
    trigger.Interval = interval;
    return trigger;
}

TTaskTrigger Weekly(const char* begin, const char* time, int interval, int weekDays)
{
    TTaskTrigger trigger = Trigger(TTriggerKind::Weekly, begin, time);
    trigger.Interval = interval;
    trigger.WeekDays = weekDays;
    return trigger;
}

TTaskTrigger MonthlyDate(const char* begin, const char* time, int monthDays, int months)
{
    TTaskTrigger trigger = Trigger(TTriggerKind::MonthlyDate, begin, time);
    trigger.MonthDays = monthDays;
    trigger.Months = months;
    return trigger;
}

TTaskTrigger MonthlyDOW(const char* begin, const char* time, int week, int weekDays, int months)
{
    TTaskTrigger trigger = Trigger(TTriggerKind::MonthlyDOW, begin, time);
    trigger.Week = week;
    trigger.WeekDays = weekDays;
    trigger.Months = months;
    return trigger;
}

struct NextRunCase {
    const char* name;
    TTaskTrigger trigger;
    const char* after;
    const char* expected;  // empty: no next run
};

class NextRunTimeTest : public ::testing::TestWithParam<NextRunCase> {};

}  // namespace

TEST_P(NextRunTimeTest, IsTheFirstRunAfterTheMoment)
{
    const NextRunCase& c = GetParam();
    const QDateTime next = NextRunTime(c.trigger, DT(c.after));
    // No next run comes back as an invalid QDateTime; it is mapped to an empty string to match an
    // empty expected text.
    EXPECT_EQ(next.isValid() ? next.toString(Qt::ISODate) : QString(), S(c.expected));
}

using namespace week_day;

// A run exactly at the moment does not count, so a Once trigger asked at its own minute has none.
// A day-31 schedule after its March run skips April and lands on May 31. Feb 29 waits for the next
// leap year, and Feb 30 never comes, giving an empty result. In a January with five Fridays the
// fourth Friday is the 22nd, not the last one on the 29th. AtSystemStart has no clock time, so it
// has no next run.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextRunTimeTest,
    ::testing::Values(
        NextRunCase{"OnceAhead", Trigger(TTriggerKind::Once, "2026-12-20", "08:15"), "2026-12-13T10:00:00", "2026-12-20T08:15:00"},
        NextRunCase{"OnceAtItsMinuteIsOver", Trigger(TTriggerKind::Once, "2026-12-20", "08:15"), "2026-12-20T08:15:00", ""},
        NextRunCase{"OncePast", Trigger(TTriggerKind::Once, "2026-12-01", "08:15"), "2026-12-13T10:00:00", ""},
        NextRunCase{"DailyLaterToday", Daily("2026-12-01", "14:30", 1), "2026-12-13T10:00:00", "2026-12-13T14:30:00"},
        NextRunCase{"DailyBeforeItsBegin", Daily("2027-01-05", "14:30", 1), "2026-12-13T20:00:00", "2027-01-05T14:30:00"},
        // Counted from the first day, not restarted by the month: Jan 30,
        // Feb 2, Feb 5 ...
        NextRunCase{"EveryThreeDaysAcrossMonthEnd", Daily("2027-01-30", "06:00", 3), "2027-01-30T07:00:00", "2027-02-02T06:00:00"},
        NextRunCase{"EveryThreeDaysAcrossYearEnd", Daily("2026-12-30", "06:00", 3), "2026-12-31T00:00:00", "2027-01-02T06:00:00"},
        NextRunCase{"WeeklyNextWeekDay", Weekly("2026-12-01", "09:00", 1, Monday | Friday), "2026-12-15T12:00:00", "2026-12-18T09:00:00"},
        // Weeks count from the Sunday of the first week (Nov 29): the week
        // of Dec 6 is skipped.
        NextRunCase{"EveryOtherWeek", Weekly("2026-12-02", "09:00", 2, Monday), "2026-12-01T00:00:00", "2026-12-14T09:00:00"},
        NextRunCase{"Day31SkipsShortMonths", MonthlyDate("2026-01-01", "23:59", MonthDayBit(31), AllMonths), "2026-03-31T23:59:00", "2026-05-31T23:59:00"},
        NextRunCase{"Feb29WaitsForALeapYear", MonthlyDate("2026-01-01", "00:00", MonthDayBit(29), MonthBit(2)), "2026-12-13T00:00:00", "2028-02-29T00:00:00"},
        NextRunCase{"Feb30NeverComes", MonthlyDate("2026-01-01", "00:00", MonthDayBit(30), MonthBit(2)), "2026-12-13T00:00:00", ""},
        NextRunCase{"SecondTuesday", MonthlyDOW("2026-01-01", "07:00", 2, Tuesday, AllMonths), "2026-12-13T00:00:00", "2027-01-12T07:00:00"},
        NextRunCase{"LastFridayOfMarchAndJune", MonthlyDOW("2026-01-01", "18:00", LastWeek, Friday, MonthBit(3) | MonthBit(6)), "2026-12-13T00:00:00", "2027-03-26T18:00:00"},
        NextRunCase{"FourthIsNotLast", MonthlyDOW("2026-01-01", "18:00", 4, Friday, MonthBit(1)), "2026-12-13T00:00:00", "2027-01-22T18:00:00"},
        NextRunCase{"AtSystemStartHasNoTime", Trigger(TTriggerKind::AtSystemStart, "2026-01-01", "00:00"), "2026-12-13T00:00:00", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Lists are joined with ", " in bit order (Monday before Friday, March before June). An interval
// of 1 reads "every day", a Once trigger omits "starting", and event triggers ignore date and
// time.
TEST(TriggerStringTest, SaysTheScheduleInOneSentence)
{
    const struct {
        TTaskTrigger trigger;
        const char* expected;
    } cases[] = {
        {Trigger(TTriggerKind::Once, "2026-12-20", "08:05"), "At 08:05 on 2026-12-20"},
        {Daily("2026-12-13", "14:30", 1), "At 14:30 every day, starting 2026-12-13"},
        {Daily("2026-12-13", "14:30", 3), "At 14:30 every 3 days, starting 2026-12-13"},
        {Weekly("2026-12-13", "09:00", 2, Monday | Friday), "At 09:00 on Monday, Friday every 2 weeks, starting 2026-12-13"},
        {MonthlyDate("2026-12-13", "23:59", MonthDayBit(1) | MonthDayBit(15), AllMonths), "At 23:59 on day 1, 15 of every month, starting 2026-12-13"},
        {MonthlyDOW("2026-12-13", "18:00", LastWeek, Friday, MonthBit(3) | MonthBit(6)), "At 18:00 on the last Friday of March, June, starting 2026-12-13"},
        {Trigger(TTriggerKind::AtSystemStart, "2026-12-13", "00:00"), "At system start up"},
        {Trigger(TTriggerKind::AtLogon, "2026-12-13", "00:00"), "At log on"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TriggerString(c.trigger), S(c.expected));
}

TEST(TriggerMaskTest, BitsFollowTheSchedulerMasks)
{
    // Sunday is the lowest bit, so Wednesday, three days later, is 8.
    EXPECT_EQ(WeekDayBit(D("2026-12-13")), Sunday);
    EXPECT_EQ(WeekDayBit(D("2026-12-19")), Saturday);
    EXPECT_EQ(WeekDayBit(D("2026-12-16")), 8);  // Wednesday
    EXPECT_EQ(MonthDayBit(1), 1);
    // MonthDayBit(n) is 1 << (n - 1), so day 31 is bit 30; MonthBit works the same way, so
    // December is 1 << 11 = 2048.
    EXPECT_EQ(MonthDayBit(31), 1 << 30);
    EXPECT_EQ(MonthBit(12), 2048);
}

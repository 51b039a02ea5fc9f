/*
 * Checks how a task trigger becomes a cron schedule: five cron fields saying when cron looks, plus
 * a shell guard that decides at each firing whether the day belongs to the trigger. `CronRefusal`
 * and `CronScheduleOf` reject triggers cron cannot express, with the same message. The main test
 * steps day by day over more than a year in a daylight-saving zone and fires the fields the way
 * cron does. It runs the guard in a real shell for each firing and compares the days let through
 * with `RunsOnDate`.
 */
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "tasks/CronSchedule.h"
#include "tasks/TaskScheduler.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace quillmar;
using namespace quillmar::week_day;

namespace {

using quillmar::test::S;
QDate D(const char* text) { return QDate::fromString(S(text), Qt::ISODate); }

TTaskTrigger Trigger(TTriggerKind kind, const char* begin, const char* time, int interval = 1, int weekDays = 0,
                     int monthDays = 0, int months = 0, int week = 1)
{
    TTaskTrigger trigger;
    trigger.Kind = kind;
    trigger.BeginDate = D(begin);
    // The start time is parsed as HH:mm, so 25:00 gives an invalid time. The defaults are interval
    // 1, no days or months, and week 1.
    trigger.StartTime = QTime::fromString(S(time), S("HH:mm"));
    trigger.Interval = interval;
    trigger.WeekDays = weekDays;
    trigger.MonthDays = monthDays;
    trigger.Months = months;
    trigger.Week = week;
    return trigger;
}

// Whether a cron field of numbers, lists and "*" holds the value.
bool FieldHolds(const QString& field, int value)
{
    // Only * and comma lists of plain numbers are understood, which is all the fields these cases
    // produce; ranges and steps are not parsed.
    if (field == QLatin1String("*"))
        return true;
    for (const QString& item : field.split(QLatin1Char(',')))
        if (item.toInt() == value)
            return true;
    return false;
}

// Whether cron fires the five fields at that local minute; a day matches
// on either restricted day field, as cron has it.
bool CronFires(const QString& fields, const QDateTime& at)
{
    // The fields split on single blanks into minute, hour, day of month, month and day of week.
    const QStringList f = fields.split(QLatin1Char(' '));
    const bool domRestricted = f[2] != QLatin1String("*");
    const bool dowRestricted = f[4] != QLatin1String("*");
    const bool dom = FieldHolds(f[2], at.date().day());
    // Qt numbers Sunday 7, and % 7 turns it into cron's 0.
    const bool dow = FieldHolds(f[4], at.date().dayOfWeek() % 7);
    // When both day fields are restricted, cron fires on either. Otherwise both must hold, which
    // with one * reduces to the restricted field.
    const bool day = domRestricted && dowRestricted ? dom || dow : dom && dow;
    return FieldHolds(f[0], at.time().minute()) && FieldHolds(f[1], at.time().hour()) && FieldHolds(f[3], at.date().month()) && day;
}

// The guard's verdict for each moment, from one real shell.
QList<bool> GuardVerdicts(const QString& guard, const QList<qint64>& moments)
{
    QStringList words;
    for (qint64 moment : moments)
        words << QString::number(moment);
    QProcess shell;
    // Each moment is put in $now and the guard runs in a subshell with its output discarded. Its
    // exit status prints 1 or 0 on its own line, so the verdicts line up with the moments in
    // order.
    shell.start(S("/bin/sh"), {S("-c"), S("for now in %1; do if ( %2 ) >/dev/null 2>&1; then echo 1; else echo 0; fi; done")
                                             .arg(words.join(QLatin1Char(' ')), guard)});
    // All moments go through this one shell, so it gets up to 120 seconds.
    shell.waitForFinished(120000);
    QList<bool> verdicts;
    for (const QString& line : QString::fromLatin1(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        verdicts << (line == QLatin1String("1"));
    return verdicts;
}

// Runs in a zone with daylight saving, so that days of 23 and 25 hours lie
// in the checked range.
class CronScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current TZ is saved, including whether it was set at all, so TearDown can restore it
        // exactly.
        const char* zone = std::getenv("TZ");
        FOldZone = zone ? QByteArray(zone) : QByteArray();
        FHadZone = zone != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        // tzset makes the C library reread TZ. A July offset of 7200 seconds proves the zone data
        // was found.
        tzset();
        ASSERT_EQ(QDateTime(D("2027-07-01"), QTime(12, 0)).offsetFromUtc(), 7200) << "time zone data missing";
    }

    void TearDown() override
    {
        // Restores the earlier zone or unsets TZ, then rereads it.
        if (FHadZone)
            setenv("TZ", FOldZone.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    QByteArray FOldZone;
    bool FHadZone = false;
};

}  // namespace

TEST_F(CronScheduleTest, FieldsSayWhenCronLooks)
{
    const struct {
        TTaskTrigger trigger;
        const char* fields;
    } cases[] = {
        {Trigger(TTriggerKind::Once, "2027-06-15", "08:05"), "5 8 15 6 *"},
        {Trigger(TTriggerKind::Daily, "2027-06-15", "23:45", 3), "45 23 * * *"},
        {Trigger(TTriggerKind::Weekly, "2027-06-15", "00:30", 2, Sunday | Monday | Saturday), "30 0 * * 0,1,6"},
        {Trigger(TTriggerKind::MonthlyDate, "2027-06-15", "12:00", 1, 0, MonthDayBit(1) | MonthDayBit(31), MonthBit(1) | MonthBit(12)),
         "0 12 1,31 1,12 *"},
        {Trigger(TTriggerKind::MonthlyDate, "2027-06-15", "12:00", 1, 0, MonthDayBit(15), AllMonths), "0 12 15 * *"},
        {Trigger(TTriggerKind::MonthlyDOW, "2027-06-15", "18:20", 1, Friday, 0, MonthBit(3), LastWeek), "20 18 * 3 5"},
        {Trigger(TTriggerKind::AtSystemStart, "2027-06-15", "18:20"), "@reboot"},
    };
    for (const auto& c : cases) {
        const TCronSchedule schedule = CronScheduleOf(c.trigger);
        EXPECT_EQ(schedule.Fields, S(c.fields)) << TriggerString(c.trigger).toStdString();
        // The guard is empty for system start, and only there.
        EXPECT_EQ(schedule.Guard.isEmpty(), c.trigger.Kind == TTriggerKind::AtSystemStart);
    }
}

TEST_F(CronScheduleTest, TriggersCronCannotRunAreRefused)
{
    const struct {
        TTaskTrigger trigger;
        const char* message;
    } cases[] = {
        {Trigger(TTriggerKind::AtLogon, "2027-06-15", "00:00"), "Cron cannot run a task \"At log on\": choose a time schedule or the system start."},
        {Trigger(TTriggerKind::OnIdle, "2027-06-15", "00:00"), "Cron cannot run a task \"When idle\": choose a time schedule or the system start."},
        {Trigger(TTriggerKind::OnWorkstationUnlock, "2027-06-15", "00:00"), "Cron cannot run a task \"On workstation unlock\": choose a time schedule or the system start."},
        {Trigger(TTriggerKind::Weekly, "2027-06-15", "10:00", 1, 0), "Choose at least one week day."},
        {Trigger(TTriggerKind::MonthlyDOW, "2027-06-15", "10:00", 1, Monday, 0, 0), "Choose at least one month."},
        {Trigger(TTriggerKind::MonthlyDate, "2027-06-15", "10:00", 1, 0, 0, AllMonths), "Choose at least one day of the month."},
        {Trigger(TTriggerKind::Daily, "2027-06-15", "25:00"), "The task needs a start date and a start time."},
    };
    for (const auto& c : cases) {
        // `CronRefusal` returns the same text that `CronScheduleOf` throws in `ETaskError`.
        EXPECT_EQ(CronRefusal(c.trigger), S(c.message));
        try {
            CronScheduleOf(c.trigger);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ETaskError& e) {
            EXPECT_EQ(e.Message(), S(c.message));
        }
    }
}

// Cron's fields and the guard together let through exactly the days the
// trigger runs on, across month and year ends and daylight-saving changes,
// with a few seconds of cron's delay.
TEST_F(CronScheduleTest, FieldsAndGuardRunExactlyTheTriggersDays)
{
    // The begin dates and times lie near month ends, midnight and daylight-saving changes, with
    // intervals, alternate weeks, the nth weekday and the last week.
    const TTaskTrigger triggers[] = {
        Trigger(TTriggerKind::Once, "2027-06-15", "12:00"),
        Trigger(TTriggerKind::Daily, "2027-04-10", "00:30"),
        Trigger(TTriggerKind::Daily, "2027-03-20", "23:45", 3),
        Trigger(TTriggerKind::Daily, "2027-10-20", "00:30", 7),
        Trigger(TTriggerKind::Weekly, "2027-03-17", "00:30", 2, Monday | Thursday),
        Trigger(TTriggerKind::Weekly, "2027-04-01", "12:00", 3, Saturday),
        Trigger(TTriggerKind::MonthlyDate, "2027-03-05", "23:45", 1, 0, MonthDayBit(1) | MonthDayBit(15) | MonthDayBit(31),
                MonthBit(1) | MonthBit(3) | MonthBit(4) | MonthBit(7)),
        Trigger(TTriggerKind::MonthlyDOW, "2027-03-01", "00:30", 1, Monday, 0, AllMonths, 1),
        Trigger(TTriggerKind::MonthlyDOW, "2027-03-01", "12:00", 1, Wednesday | Saturday, 0, AllMonths, 3),
        Trigger(TTriggerKind::MonthlyDOW, "2027-03-01", "23:45", 1, Sunday, 0, MonthBit(3) | MonthBit(10) | MonthBit(2), LastWeek),
        Trigger(TTriggerKind::MonthlyDOW, "2027-03-01", "18:00", 1, Friday, 0, AllMonths, 4),
    };
    // From late February of one year to July of the next, so both daylight-saving changes, a year
    // end and a leap February fall inside the range.
    const QDate first = D("2027-02-20");
    const QDate last = D("2028-07-01");
    for (const TTaskTrigger& trigger : triggers) {
        const TCronSchedule schedule = CronScheduleOf(trigger);
        QList<QDate> firedDays;
        QList<qint64> moments;
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            // One candidate per day at the start time. These fields name one minute and hour, so
            // cron fires at most once a day.
            const QDateTime at(day, trigger.StartTime);
            if (CronFires(schedule.Fields, at)) {
                firedDays << day;
                // Seven seconds are added because cron starts a little after the minute, and the
                // guard must still accept the run.
                moments << at.toSecsSinceEpoch() + 7;
            }
        }
        const QList<bool> verdicts = GuardVerdicts(schedule.Guard, moments);
        // A shorter verdict list means the shell stopped early, for example on a broken guard.
        ASSERT_EQ(verdicts.size(), moments.size()) << schedule.Guard.toStdString();
        QStringList expected;
        QStringList actual;
        for (QDate day = first; day <= last; day = day.addDays(1))
            if (RunsOnDate(trigger, day))
                expected << day.toString(Qt::ISODate);
        for (qsizetype i = 0; i < firedDays.size(); ++i)
            if (verdicts[i])
                actual << firedDays[i].toString(Qt::ISODate);
        // A trigger that never runs in the range would make the comparison prove nothing.
        EXPECT_FALSE(expected.isEmpty());
        // The days that both cron and the guard let through must equal exactly the days
        // `RunsOnDate` lists.
        EXPECT_EQ(actual, expected) << TriggerString(trigger).toStdString() << "\n" << schedule.Guard.toStdString();
    }
}

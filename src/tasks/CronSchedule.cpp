/*
 * Turns a task trigger into the five cron time fields plus a shell guard for what those fields
 * cannot say: not before the begin date, one run only, every n-th day or week, and the week within
 * a month. CronRefusal holds all the checks; CronScheduleOf raises its message, and otherwise
 * builds the fields and joins the guard's tests with &&, for TaskShellCommand to put in front of
 * the run. Dates and times are read as local time.
 */
#include "tasks/CronSchedule.h"

#include "tasks/TaskScheduler.h"

#include <QStringList>

namespace quillmar {

namespace {

// Half a day in seconds: the tolerance for the begin bound and for rounding to whole days.
constexpr qint64 HalfDay = 43200;

// Lists the set bits as numbers counted from first: mask 0b101 with first 1 gives "1,3".
QString Bits(int mask, int count, int first)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        if (mask & (1 << i))
            values << QString::number(first + i);
    return values.join(QLatin1Char(','));
}

// Cron counts week days from Sunday 0, as the masks do from bit 0.
QString CronWeekDays(int weekDays) { return Bits(weekDays, 7, 0); }
// All twelve months give "*"; otherwise the month numbers from 1.
QString CronMonths(int months) { return (months & AllMonths) == AllMonths ? QStringLiteral("*") : Bits(months, 12, 1); }

qint64 EpochAt(const QDate& date, const QTime& time) { return QDateTime(date, time).toSecsSinceEpoch(); }

// Runs come at the trigger's time of day, a whole number of days after
// the first one give or take a daylight-saving hour and cron's delay, so
// rounding to the nearest day counts days exactly.
QString EveryNthGuard(qint64 firstRun, qint64 period, int interval)
{
    // E.g. first run 1000000, period 86400, interval 3: a run 2 days and 1 hour later gives
    // (176400+43200)/86400 = 2, and 2 % 3 is not 0, so it is skipped; 3 days later gives 3 and
    // runs.
    return QStringLiteral("[ $(( (now - %1 + %2) / %3 % %4 )) -eq 0 ]").arg(firstRun).arg(HalfDay).arg(period).arg(interval);
}

QString WeekOfMonthGuard(int week)
{
    // Last week: true when the date a week later lies in another month, that is, today is among
    // the month's last seven days.
    if (week >= LastWeek)
        return QStringLiteral("[ \"$(date -d \"$(date -d \"@$now\" +%F) +7 days\" +%m)\" != \"$(date -d \"@$now\" +%m)\" ]");
    // Week n covers days 7n−6 to 7n: week 2 is days 8 to 14.
    return QStringLiteral("d=$(date -d \"@$now\" +%-d) && [ \"$d\" -ge %1 ] && [ \"$d\" -le %2 ]").arg(7 * week - 6).arg(7 * week);
}

}  // namespace

QString CronRefusal(const TTaskTrigger& trigger)
{
    // The system start needs no date, time or masks.
    if (trigger.Kind == TTriggerKind::AtSystemStart)
        return {};
    if (IsEventTrigger(trigger.Kind))
        return QStringLiteral("Cron cannot run a task \"%1\": choose a time schedule or the system start.").arg(TriggerString(trigger));
    if (!trigger.BeginDate.isValid() || !trigger.StartTime.isValid())
        return QStringLiteral("The task needs a start date and a start time.");
    const bool needsWeekDays = trigger.Kind == TTriggerKind::Weekly || trigger.Kind == TTriggerKind::MonthlyDOW;
    // The seven low bits are Sunday to Saturday.
    if (needsWeekDays && (trigger.WeekDays & 0x7F) == 0)
        return QStringLiteral("Choose at least one week day.");
    const bool monthly = trigger.Kind == TTriggerKind::MonthlyDate || trigger.Kind == TTriggerKind::MonthlyDOW;
    if (monthly && (trigger.Months & AllMonths) == 0)
        return QStringLiteral("Choose at least one month.");
    // The 31 low bits are days 1 to 31.
    if (trigger.Kind == TTriggerKind::MonthlyDate && (trigger.MonthDays & 0x7FFFFFFF) == 0)
        return QStringLiteral("Choose at least one day of the month.");
    return {};
}

TCronSchedule CronScheduleOf(const TTaskTrigger& trigger)
{
    const QString refusal = CronRefusal(trigger);
    if (!refusal.isEmpty())
        throw ETaskError(refusal);
    if (trigger.Kind == TTriggerKind::AtSystemStart)
        return {QStringLiteral("@reboot"), QString()};

    // Minute first, then hour, as cron orders its fields.
    const QString time = QStringLiteral("%1 %2 ").arg(trigger.StartTime.minute()).arg(trigger.StartTime.hour());
    const qint64 firstRun = EpochAt(trigger.BeginDate, trigger.StartTime);
    const int interval = qMax(1, trigger.Interval);
    // The half-day margin allows for cron's delay and clock shifts, so the first run is not lost.
    QStringList guard{QStringLiteral("[ \"$now\" -ge %1 ]").arg(firstRun - HalfDay)};
    TCronSchedule schedule;
    switch (trigger.Kind) {
    case TTriggerKind::Once:
        schedule.Fields = time + QStringLiteral("%1 %2 *").arg(trigger.BeginDate.day()).arg(trigger.BeginDate.month());
        // Day and month match every year; this upper bound keeps only the run on the begin date.
        guard << QStringLiteral("[ \"$now\" -lt %1 ]").arg(firstRun + HalfDay);
        break;
    case TTriggerKind::Daily:
        schedule.Fields = time + QStringLiteral("* * *");
        if (interval > 1)
            guard << EveryNthGuard(firstRun, 86400, interval);
        break;
    case TTriggerKind::Weekly: {
        schedule.Fields = time + QStringLiteral("* * ") + CronWeekDays(trigger.WeekDays);
        // Sunday of the begin date's week: dayOfWeek gives 7 for Sunday, which % 7 makes 0, and
        // Wednesday (3) steps back three days. Week intervals count from that Sunday.
        const QDate weekStart = trigger.BeginDate.addDays(-(trigger.BeginDate.dayOfWeek() % 7));
        if (interval > 1)
            guard << EveryNthGuard(EpochAt(weekStart, trigger.StartTime), 7 * 86400, interval);
        break;
    }
    case TTriggerKind::MonthlyDate:
        // Only the begin bound guards this kind; the day and month fields say the rest.
        schedule.Fields = time + Bits(trigger.MonthDays, 31, 1) + QLatin1Char(' ') + CronMonths(trigger.Months) + QStringLiteral(" *");
        break;
    case TTriggerKind::MonthlyDOW:
        // The day-of-month field stays "*" because cron runs on either day field when both are
        // restricted; the week within the month is left to the guard.
        schedule.Fields = time + QStringLiteral("* ") + CronMonths(trigger.Months) + QLatin1Char(' ') + CronWeekDays(trigger.WeekDays);
        guard << WeekOfMonthGuard(trigger.Week);
        break;
    default:
        break;
    }
    schedule.Guard = guard.join(QStringLiteral(" && "));
    return schedule;
}

}  // namespace quillmar

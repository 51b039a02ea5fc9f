/*
 * Describes a trigger in words and works out when a time trigger runs. RunsOnDate decides one date
 * from the kind, begin date, interval and the week day, month day and month masks. NextRunTime
 * walks forward a day at a time from the later of the given day and the begin date, asking
 * RunsOnDate, and takes the first run still ahead. Event triggers have no run dates and no next
 * run.
 */
#include "tasks/TaskTrigger.h"

#include <QStringList>

namespace quillmar {

namespace {

// Far enough for every schedule that can match at all: the rarest, day 29
// of February on a given week day, recurs within 28 years; a schedule
// that matches nothing ends the search here.
constexpr int SearchDays = 366 * 29;

const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const WeekNames[] = {"first", "second", "third", "fourth", "last"};

// An interval of zero or below counts as 1.
int Interval(const TTaskTrigger& trigger) { return qMax(1, trigger.Interval); }

// Weeks count from the Sunday on or before the first day.
QDate WeekStart(const QDate& date) { return date.addDays(-(date.dayOfWeek() % 7)); }

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Bit i of the mask picks names[i].
QStringList MaskNames(int mask, const char* const* names, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        if (mask & (1 << i))
            list << QLatin1String(names[i]);
    return list;
}

QString MonthsText(int months)
{
    if ((months & AllMonths) == AllMonths)
        return QStringLiteral("every month");
    return MaskNames(months, MonthNames, 12).join(QStringLiteral(", "));
}

QString MonthDaysText(int monthDays)
{
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        if (monthDays & MonthDayBit(day))
            days << QString::number(day);
    return days.join(QStringLiteral(", "));
}

QString EveryText(int interval, const char* unit)
{
    return interval == 1 ? QStringLiteral("every %1").arg(QLatin1String(unit))
                         : QStringLiteral("every %1 %2s").arg(interval).arg(QLatin1String(unit));
}

}  // namespace

int WeekDayBit(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7, so the modulo makes Sunday bit 0 and Saturday bit 6,
    // the order of DayNames.
    return 1 << (date.dayOfWeek() % 7);
}

bool IsEventTrigger(TTriggerKind kind)
{
    // Every kind from AtSystemStart on in the enum is an event.
    return kind >= TTriggerKind::AtSystemStart;
}

QString TriggerString(const TTaskTrigger& trigger)
{
    const QString at = QStringLiteral("At ") + trigger.StartTime.toString(QStringLiteral("HH:mm"));
    const QString starting = QStringLiteral(", starting ") + DateText(trigger.BeginDate);
    switch (trigger.Kind) {
    case TTriggerKind::Once:
        return at + QStringLiteral(" on ") + DateText(trigger.BeginDate);
    case TTriggerKind::Daily:
        return at + QLatin1Char(' ') + EveryText(Interval(trigger), "day") + starting;
    case TTriggerKind::Weekly:
        return at + QStringLiteral(" on ") + MaskNames(trigger.WeekDays, DayNames, 7).join(QStringLiteral(", "))
               + QLatin1Char(' ') + EveryText(Interval(trigger), "week") + starting;
    case TTriggerKind::MonthlyDate:
        return at + QStringLiteral(" on day ") + MonthDaysText(trigger.MonthDays) + QStringLiteral(" of ")
               + MonthsText(trigger.Months) + starting;
    case TTriggerKind::MonthlyDOW:
        // The week is clamped to 1 through LastWeek before its name is picked, so a week of 0
        // reads as "first".
        return at + QStringLiteral(" on the ") + QLatin1String(WeekNames[qBound(1, trigger.Week, LastWeek) - 1])
               + QLatin1Char(' ') + MaskNames(trigger.WeekDays, DayNames, 7).join(QStringLiteral(", "))
               + QStringLiteral(" of ") + MonthsText(trigger.Months) + starting;
    case TTriggerKind::AtSystemStart:
        return QStringLiteral("At system start up");
    case TTriggerKind::AtLogon:
        return QStringLiteral("At log on");
    case TTriggerKind::OnIdle:
        return QStringLiteral("When idle");
    case TTriggerKind::OnSessionConnect:
        return QStringLiteral("On connection to user session");
    case TTriggerKind::OnSessionDisconnect:
        return QStringLiteral("On disconnect from user session");
    case TTriggerKind::OnWorkstationLock:
        return QStringLiteral("On workstation lock");
    case TTriggerKind::OnWorkstationUnlock:
        return QStringLiteral("On workstation unlock");
    }
    return {};
}

bool RunsOnDate(const TTaskTrigger& trigger, const QDate& date)
{
    // Dates before the begin date never match, which also keeps the day counts below from going
    // negative.
    if (IsEventTrigger(trigger.Kind) || !date.isValid() || date < trigger.BeginDate)
        return false;
    const bool inMonths = trigger.Months & MonthBit(date.month());
    const bool onWeekDay = trigger.WeekDays & WeekDayBit(date);
    switch (trigger.Kind) {
    case TTriggerKind::Once:
        return date == trigger.BeginDate;
    case TTriggerKind::Daily:
        // With interval 3 the runs fall on the begin date and every third day after it.
        return trigger.BeginDate.daysTo(date) % Interval(trigger) == 0;
    case TTriggerKind::Weekly:
        // Weeks count from the Sunday on or before the begin date: with a Wednesday begin, a
        // Monday 12 days later is 15 days after that Sunday, week 2, which runs for interval 2 but
        // not 3.
        return onWeekDay && WeekStart(trigger.BeginDate).daysTo(date) / 7 % Interval(trigger) == 0;
    case TTriggerKind::MonthlyDate:
        return inMonths && (trigger.MonthDays & MonthDayBit(date.day()));
    case TTriggerKind::MonthlyDOW:
        if (!inMonths || !onWeekDay)
            return false;
        if (trigger.Week >= LastWeek)
            return date.day() + 7 > date.daysInMonth();
        // Other weeks are fixed blocks of seven days, so week 2 is days 8 to 14.
        return (date.day() - 1) / 7 + 1 == trigger.Week;
    default:
        return false;
    }
}

QDateTime NextRunTime(const TTaskTrigger& trigger, const QDateTime& after)
{
    if (IsEventTrigger(trigger.Kind) || !trigger.BeginDate.isValid() || !trigger.StartTime.isValid())
        return {};
    const QDateTime local = after.toLocalTime();
    if (trigger.Kind == TTriggerKind::Once) {
        const QDateTime run(trigger.BeginDate, trigger.StartTime);
        // The one run of a once trigger counts only while it is later than the given time.
        return run > local ? run : QDateTime();
    }
    QDate date = qMax(local.date(), trigger.BeginDate);
    for (int i = 0; i < SearchDays; ++i, date = date.addDays(1)) {
        if (!RunsOnDate(trigger, date))
            continue;
        // A matching day whose start time has passed is skipped, so a daily 08:00 run asked for at
        // 09:00 gives the next day's.
        const QDateTime run(date, trigger.StartTime);
        if (run > local)
            return run;
    }
    // No match within SearchDays days gives an invalid time: no more runs.
    return {};
}

}  // namespace quillmar

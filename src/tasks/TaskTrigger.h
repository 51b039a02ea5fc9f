#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace quillmar {

// When a scheduled task runs, in the kinds the scheduled task wizard offers.
enum class TTriggerKind {
    Once,
    Daily,
    Weekly,
    MonthlyDate,       // on days of the month
    MonthlyDOW,        // on a week day of the first to fourth or last week
    AtSystemStart,
    AtLogon,
    OnIdle,
    OnSessionConnect,
    OnSessionDisconnect,
    OnWorkstationLock,
    OnWorkstationUnlock,
};

// Week-day masks: Sunday 1, Monday 2, Tuesday 4, ... Saturday 64.
namespace week_day {
inline constexpr int Sunday = 1, Monday = 2, Tuesday = 4, Wednesday = 8, Thursday = 16, Friday = 32, Saturday = 64;
}
// Month masks: January 1, February 2, ... December 2048.
inline constexpr int AllMonths = 0xFFF;
// The week of a monthly-by-week-day trigger: 1 to 4, or 5 for the last.
inline constexpr int LastWeek = 5;

// The mask bit of a date's week day (Sunday 1 ... Saturday 64).
int WeekDayBit(const QDate& date);
// The mask bit of day d of the month: 1 shifted left by d - 1.
inline int MonthDayBit(int day) { return 1 << (day - 1); }
inline int MonthBit(int month) { return 1 << (month - 1); }

struct TTaskTrigger {
    TTriggerKind Kind = TTriggerKind::Once;
    QDate BeginDate;     // the first day it may run; the day of a one-time run
    QTime StartTime;     // to the minute
    int Interval = 1;    // every n days (daily, 1 to 255) or weeks (weekly, 1 to 52)
    int WeekDays = 0;    // weekly and monthly by week day
    int MonthDays = 0;   // monthly by day
    int Months = 0;      // monthly
    int Week = 1;        // monthly by week day

    bool operator==(const TTaskTrigger& other) const = default;
};

// Event triggers have no time of day: they run when something happens.
bool IsEventTrigger(TTriggerKind kind);

// The schedule as a sentence, such as "At 14:30 every 3 days, starting
// 2026-12-13".
QString TriggerString(const TTaskTrigger& trigger);

// The first run strictly after the moment, in local time; invalid when
// there is none (a one-time run in the past, a schedule that matches no
// date, an event trigger).
QDateTime NextRunTime(const TTaskTrigger& trigger, const QDateTime& after);

// True when the trigger runs on that date at its start time.
bool RunsOnDate(const TTaskTrigger& trigger, const QDate& date);

}  // namespace quillmar

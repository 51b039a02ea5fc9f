#pragma once

#include "tasks/TaskTrigger.h"

#include <QString>

namespace quillmar {

// How cron runs a trigger: the five time fields (or "@reboot") say when
// cron looks at the task, and the guard, a shell condition over the
// variable now (seconds since the epoch at the run), lets through exactly
// the runs of the trigger. The guard carries what cron's fields cannot
// say: the first day, a one-time year, every n days or weeks across month
// ends, and the week of the month.
struct TCronSchedule {
    QString Fields;
    QString Guard;  // empty: every time cron fires
};

// Empty when cron can run the trigger, else why not: the event triggers
// other than system start, and schedules that name no day.
QString CronRefusal(const TTaskTrigger& trigger);

// Raises ETaskError with CronRefusal's message for a trigger cron cannot run.
TCronSchedule CronScheduleOf(const TTaskTrigger& trigger);

}  // namespace quillmar

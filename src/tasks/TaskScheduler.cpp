/*
 * Holds what does not depend on the scheduler service: status texts, comparing task definitions,
 * and default computer, account and lookup.
 */
#include "tasks/TaskScheduler.h"

#include <QSysInfo>

#include <iterator>

namespace quillmar {

QString TaskStatusText(int status)
{
    static const char* const texts[] = {"Ready",   "Running",        "Disabled",          "Has not run", "No more runs",
                                        "Not scheduled", "Terminated", "No valid triggers", "Unknown",     "Disabled",
                                        "Queued",  "Ready",          "Running"};
    // A value outside the table reads as "Unknown".
    if (status < 0 || status >= int(std::size(texts)))
        return QStringLiteral("Unknown");
    return QLatin1String(texts[status]);
}

bool TScheduledTask::SameDefinition(const TScheduledTask& other) const
{
    // Status, TriggerText and the run times are left out, so two reads of one task compare equal
    // however its runs went.
    return Name == other.Name && ApplicationName == other.ApplicationName && Parameters == other.Parameters
           && WorkingDirectory == other.WorkingDirectory && Comment == other.Comment && Creator == other.Creator
           && AccountName == other.AccountName && Trigger == other.Trigger;
}

QString TTaskScheduler::TargetComputer() const
{
    return QSysInfo::machineHostName();
}

QString TTaskScheduler::DefaultAccount() const
{
    // USERNAME, set on Windows, comes first, then USER.
    return qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
}

std::optional<TScheduledTask> TTaskScheduler::FindTask(const QString& name)
{
    // Each call reads all tasks anew and returns the first of that name.
    for (const TScheduledTask& task : Tasks())
        if (task.Name == name)
            return task;
    return std::nullopt;
}

}  // namespace quillmar

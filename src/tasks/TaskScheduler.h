#pragma once

#include "foundation/Exceptions.h"
#include "tasks/TaskTrigger.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quillmar {

// A task the scheduler refused or failed to store, run or remove; the
// message says why.
class ETaskError : public Exception {
public:
    using Exception::Exception;
};

// Status values of a task, as the task list shows them (TaskStatusText).
namespace task_status {
inline constexpr int Ready = 0, Running = 1, Disabled = 2, HasNotRun = 3, NoMoreRuns = 4, NotScheduled = 5,
                     Terminated = 6, NoValidTriggers = 7, Unknown = 8;
}

// "Ready", "Running", "Disabled", "Has not run", ... for the values 0 to
// 12; "Unknown" beyond.
QString TaskStatusText(int status);

// One scheduled task: what it runs, when, and what the scheduler knows
// about its runs.
struct TScheduledTask {
    QString Name;
    QString ApplicationName;
    QString Parameters;  // one command line; blanks separate, double quotes group
    QString WorkingDirectory;
    QString Comment;
    QString Creator;
    QString AccountName;  // the user the task runs as
    TTaskTrigger Trigger;

    // Filled by the scheduler when it reads the task.
    int Status = task_status::Unknown;
    QString TriggerText;
    QDateTime NextRunTime;  // invalid: none
    QDateTime LastRunTime;  // invalid: never ran

    // Equal in what a task is made of; the run state is not compared.
    bool SameDefinition(const TScheduledTask& other) const;
};

// The tasks of one scheduler service. Tasks are values: read them, change
// a copy, save it under its name.
class TTaskScheduler {
public:
    virtual ~TTaskScheduler() = default;

    // The computer whose tasks these are.
    virtual QString TargetComputer() const;
    // The account a new task runs as unless told otherwise: the current
    // user.
    virtual QString DefaultAccount() const;
    // Reads the service's tasks anew.
    virtual QList<TScheduledTask> Tasks() = 0;
    std::optional<TScheduledTask> FindTask(const QString& name);
    // Empty when the service can run the trigger, else why not.
    virtual QString CheckTrigger(const TTaskTrigger& trigger) const = 0;
    // Creates the task, or replaces the task of that name.
    virtual void SaveTask(const TScheduledTask& task) = 0;
    // False when there is no such task or it could not be deleted.
    virtual bool DeleteTask(const QString& name) = 0;
    // Starts the task's program now, without waiting for it.
    virtual void RunNow(const QString& name) = 0;
};

}  // namespace quillmar

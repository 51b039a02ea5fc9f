#pragma once

#include "tasks/TaskScheduler.h"

namespace quillmar {

// Tasks of the Windows Task Scheduler through schtasks.exe: a task is
// created from its XML definition, listed from the verbose CSV listing,
// run and deleted by name. The listing gives the schedule as the service's
// text and the program with its arguments as one command line, so a listed
// task carries no trigger details and no separate parameters.
class TWinTaskScheduler : public TTaskScheduler {
public:
    // The account's password, handed to the service when a task is saved;
    // never kept in the task.
    QString AccountPassword;

    QList<TScheduledTask> Tasks() override;
    QString CheckTrigger(const TTaskTrigger& trigger) const override;
    void SaveTask(const TScheduledTask& task) override;
    bool DeleteTask(const QString& name) override;
    void RunNow(const QString& name) override;
};

}  // namespace quillmar

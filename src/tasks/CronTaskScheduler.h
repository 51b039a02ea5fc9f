#pragma once

#include "tasks/TaskScheduler.h"

#include <QStringList>

namespace quillmar {

class TCrontab;

// Tasks kept in a user's crontab through the crontab command. Each task is
// a marked block that only this class writes; every other line of the
// crontab stays as it is. A task runs as the crontab's owner, and its runs
// write a small record file from which the last run time is read.
class TCronTaskScheduler : public TTaskScheduler {
public:
    // user: whose crontab ("crontab -u"); empty for the current user's.
    // runRecordFolder: where runs write their records; the data folder's
    // "tasks" folder when empty. The crontab's owner must be able to write
    // there.
    explicit TCronTaskScheduler(QString user = QString(), QString runRecordFolder = QString());

    // The crontab's owner: cron runs each task as that user.
    QString DefaultAccount() const override { return Owner(); }
    QList<TScheduledTask> Tasks() override;
    QString CheckTrigger(const TTaskTrigger& trigger) const override;
    void SaveTask(const TScheduledTask& task) override;
    bool DeleteTask(const QString& name) override;
    void RunNow(const QString& name) override;

    // The user whose crontab this is.
    QString Owner() const;

private:
    TCrontab ReadCrontab() const;
    void WriteCrontab(const TCrontab& crontab) const;
    QStringList UserArguments() const;
    QString RunRecordFile(const QString& taskName) const;

    QString FUser;
    QString FRunRecordFolder;
};

}  // namespace quillmar

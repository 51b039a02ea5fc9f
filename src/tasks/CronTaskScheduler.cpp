/*
 * Keeps scheduled tasks in a crontab by running the crontab program, with "-u user" added when a
 * user was given. A read runs "crontab -l" and parses the text into a TCrontab; a change puts or
 * removes one block and writes the whole text back through "crontab -". Every change reads the
 * crontab afresh first, so lines added by others in between are kept. Tasks adds what the crontab
 * does not hold: the owner, the trigger's text, the next run and the last run from each task's run
 * record.
 */
#include "tasks/CronTaskScheduler.h"

#include "foundation/AppFolders.h"
#include "foundation/Logger.h"
#include "tasks/CronCommand.h"
#include "tasks/CronSchedule.h"
#include "tasks/Crontab.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace quillmar {

namespace {

const QString CrontabProgram = QStringLiteral("crontab");
constexpr int CrontabTimeoutMs = 30000;

// Looks up the effective user, whose table plain "crontab" edits; when the user database has no
// entry, the USER variable is used instead.
QString CurrentUserName()
{
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

// The environment cron gives a task of the user, so that a run started for
// another user does not write into the caller's home.
QStringList CronEnvironment(const QString& user)
{
    // An unknown user gets "/" as home; "env -i" drops every variable of the caller, so the task
    // sees only these five.
    const passwd* entry = getpwnam(user.toLocal8Bit().constData());
    const QString home = entry ? QString::fromLocal8Bit(entry->pw_dir) : QStringLiteral("/");
    return {QStringLiteral("env"),          QStringLiteral("-i"),
            QStringLiteral("HOME=") + home, QStringLiteral("LOGNAME=") + user,
            QStringLiteral("USER=") + user, QStringLiteral("SHELL=/bin/sh"),
            QStringLiteral("PATH=/usr/bin:/bin")};
}

QString ProcessError(const QProcess& process, const QByteArray& errorOutput)
{
    // FailedToStart means no crontab program could be run at all, so the message points at
    // installing cron rather than at crontab's output.
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("crontab failed: the program \"crontab\" cannot be started (%1). Scheduled tasks need cron "
                              "installed.")
            .arg(process.errorString());
    // Otherwise crontab's error output names the cause; when it printed nothing, Qt's own error
    // text is used.
    const QString detail = QString::fromLocal8Bit(errorOutput).trimmed();
    return QStringLiteral("crontab failed: ") + (detail.isEmpty() ? process.errorString() : detail);
}

}  // namespace

TCronTaskScheduler::TCronTaskScheduler(QString user, QString runRecordFolder)
    : FUser(std::move(user)), FRunRecordFolder(std::move(runRecordFolder))
{
    if (FRunRecordFolder.isEmpty())
        FRunRecordFolder = DataFolder() + QStringLiteral("tasks");
}

QString TCronTaskScheduler::Owner() const
{
    return FUser.isEmpty() ? CurrentUserName() : FUser;
}

QStringList TCronTaskScheduler::UserArguments() const
{
    return FUser.isEmpty() ? QStringList() : QStringList{QStringLiteral("-u"), FUser};
}

QString TCronTaskScheduler::RunRecordFile(const QString& taskName) const
{
    // Named after a digest so that no task name reaches a path.
    const QByteArray digest = QCryptographicHash::hash(taskName.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    // The same name always gives the same file, so a task saved again keeps its last run; the file
    // name is 20 hex digits of the SHA-1 digest plus ".run".
    return QDir(FRunRecordFolder).filePath(QString::fromLatin1(digest) + QStringLiteral(".run"));
}

TCrontab TCronTaskScheduler::ReadCrontab() const
{
    QProcess process;
    process.start(CrontabProgram, UserArguments() << QStringLiteral("-l"));
    if (!process.waitForFinished(CrontabTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        throw ETaskError(ProcessError(process, process.readAllStandardError()));
    // Error output is read once and kept, since a second read of the channel would return nothing.
    const QByteArray errorOutput = process.readAllStandardError();
    if (process.exitCode() != 0) {
        // A user without a crontab has no tasks yet.
        if (errorOutput.contains("no crontab for"))
            return TCrontab();
        throw ETaskError(ProcessError(process, errorOutput));
    }
    return TCrontab(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

void TCronTaskScheduler::WriteCrontab(const TCrontab& crontab) const
{
    QProcess process;
    // With "-" crontab takes the new table from its standard input and replaces the whole old one.
    process.start(CrontabProgram, UserArguments() << QStringLiteral("-"));
    if (!process.waitForStarted(CrontabTimeoutMs))
        throw ETaskError(ProcessError(process, QByteArray()));
    process.write(crontab.Text().toLocal8Bit());
    // Closing the channel gives crontab the end of its input; without it crontab keeps waiting and
    // the wait below times out.
    process.closeWriteChannel();
    if (!process.waitForFinished(CrontabTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        throw ETaskError(ProcessError(process, process.readAllStandardError()));
}

QList<TScheduledTask> TCronTaskScheduler::Tasks()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString owner = Owner();
    QList<TScheduledTask> tasks;
    for (const TCronTaskBlock& block : ReadCrontab().Blocks()) {
        // Blocks store no account, so each task is shown as running as the crontab's owner.
        TScheduledTask task = block.Task;
        task.AccountName = owner;
        task.TriggerText = TriggerString(task.Trigger);
        task.NextRunTime = NextRunTime(task.Trigger, now);
        const TRunRecord record = ReadRunRecord(block.RunRecord);
        task.LastRunTime = record.LastRunTime;
        // The first case that holds wins: a run in progress, then a time trigger with no run
        // ahead, then no run yet. Event triggers never reach NoMoreRuns because they have no next
        // run time.
        if (record.Running)
            task.Status = task_status::Running;
        else if (!IsEventTrigger(task.Trigger.Kind) && !task.NextRunTime.isValid())
            task.Status = task_status::NoMoreRuns;
        else if (!task.LastRunTime.isValid())
            task.Status = task_status::HasNotRun;
        else
            task.Status = task_status::Ready;
        tasks.append(task);
    }
    return tasks;
}

QString TCronTaskScheduler::CheckTrigger(const TTaskTrigger& trigger) const
{
    return CronRefusal(trigger);
}

void TCronTaskScheduler::SaveTask(const TScheduledTask& task)
{
    if (task.Name.trimmed().isEmpty())
        throw ETaskError(QStringLiteral("The scheduled task has no name."));
    if (!task.AccountName.isEmpty() && task.AccountName != Owner())
        throw ETaskError(QStringLiteral("A task of the crontab of %1 runs as %1, not as %2.").arg(Owner(), task.AccountName));
    // CronScheduleOf throws for a trigger cron cannot run, so a refused task leaves the crontab
    // untouched.
    const TCronSchedule schedule = CronScheduleOf(task.Trigger);

    TCronTaskBlock block;
    block.Task = task;
    // The owner is implied by the crontab, so no account is stored; Tasks puts it back on reading.
    block.Task.AccountName.clear();
    block.RunRecord = RunRecordFile(task.Name);
    // The guard goes inside the shell command, which is escaped for the crontab and put after the
    // time fields and one blank.
    block.CronLine = schedule.Fields + QLatin1Char(' ') + CronEscape(TaskShellCommand(task, block.RunRecord, schedule.Guard));
    if (FUser.isEmpty())
        QDir().mkpath(FRunRecordFolder);

    TCrontab crontab = ReadCrontab();
    crontab.Put(block);
    WriteCrontab(crontab);
    TLog::Global().Debug(QStringLiteral("TCronTaskScheduler.SaveTask: ") + task.Name);
}

bool TCronTaskScheduler::DeleteTask(const QString& name)
{
    TCrontab crontab = ReadCrontab();
    if (!crontab.Remove(name))
        return false;
    WriteCrontab(crontab);
    return true;
}

void TCronTaskScheduler::RunNow(const QString& name)
{
    const auto block = ReadCrontab().Find(name);
    if (!block)
        throw ETaskError(QStringLiteral("There is no scheduled task \"%1\".").arg(name));
    // An empty guard runs the command at once, whatever the schedule says.
    const QString command = TaskShellCommand(block->Task, block->RunRecord, QString());
    const QStringList shell{QStringLiteral("/bin/sh"), QStringLiteral("-c"), command};
    // For another user this starts "runuser -u user -- env -i ... /bin/sh -c command", in the
    // environment cron would give; otherwise /bin/sh is started directly.
    const bool otherUser = !FUser.isEmpty() && FUser != CurrentUserName();
    const QString program = otherUser ? QStringLiteral("runuser") : shell.first();
    const QStringList arguments = otherUser ? QStringList{QStringLiteral("-u"), FUser, QStringLiteral("--")} + CronEnvironment(FUser) + shell
                                            : shell.mid(1);
    if (!QProcess::startDetached(program, arguments))
        throw ETaskError(QStringLiteral("Cannot start the scheduled task \"%1\".").arg(name));
}

}  // namespace quillmar

/*
 * Exercises `TCronTaskScheduler` against the real crontab of a throw-away user the suite creates.
 * Tasks are saved, read back, edited and deleted next to foreign lines that must stay untouched,
 * and refused tasks leave the crontab unchanged. Crontab failures surface as `ETaskError`, and
 * `RunNow` starts a task as the crontab's owner. With a cron daemon running, a launcher made by
 * `TLogonBatchOptions` is scheduled and run end to end. Each test resets the crontab to
 * ForeignLines and skips when the user cannot be made. The last test checks the helper script's
 * sweep of users left by ended runs.
 */
#include "CronLines.h"

#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "connection/SqliteDBLogonOption.h"
#include "foundation/MyIniFile.h"
#include "support/CronTestUser.h"
#include "support/ExampleJob.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/ServiceEnv.h"
#include "support/Utf8Text.h"
#include "tasks/BatchOptions.h"
#include "tasks/CronTaskScheduler.h"
#include "tasks/ShellQuote.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace quillmar;
using test::CronLines;

// Lets failure messages show times as text.
inline void PrintTo(const QDateTime& time, std::ostream* os)
{
    *os << (time.isValid() ? time.toString(Qt::ISODateWithMs).toStdString() : std::string("(none)"));
}

namespace {

using quillmar::test::S;


// A variable assignment and another job that every test must leave in place, in this order.
const QString ForeignLines = S("MAILTO=\"\"\n17 3 * * * /usr/bin/backup --all # someone else's\n");

// The task runs weekly at 02:30 on Monday and Friday, starting today. Its parameters hold a
// double-quoted two-word argument.
TScheduledTask WeeklyTask(const QString& name, const QString& application)
{
    TScheduledTask task;
    task.Name = name;
    task.ApplicationName = application;
    task.Parameters = S("--quiet \"two words\"");
    task.Comment = S("Orders of the week");
    task.Creator = S("ann");
    task.Trigger.Kind = TTriggerKind::Weekly;
    task.Trigger.BeginDate = QDate::currentDate();
    task.Trigger.StartTime = QTime(2, 30);
    task.Trigger.Interval = 1;
    task.Trigger.WeekDays = week_day::Monday | week_day::Friday;
    return task;
}

// Adds and removes the throw-away users of tests (scripts/services/test-users.sh).
test::TProcessResult TestUsers(const QStringList& arguments)
{
    // Runs the helper script with sh and returns its exit code and output.
    return test::RunProgram(S("sh"), QStringList{S(QUILLMAR_SERVICE_SCRIPTS_DIR "/test-users.sh")} + arguments);
}

// Tasks go to the crontab of a throw-away user the suite creates, never to
// a real one.
class CronTaskSchedulerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The user is made once for all tests; its name is kept in FUser for schedulers and
        // expectations.
        FCronUser = std::make_unique<test::TCronTestUser>();
        FUser = FCronUser->Name();
    }

    static void TearDownTestSuite()
    {
        FCronUser.reset();
        FUser.clear();
    }

    void SetUp() override
    {
        // Every test skips with the reason when the user could not be made.
        if (!FCronUser->SkipReason().empty())
            GTEST_SKIP() << FCronUser->SkipReason();
        // Each test starts from the same two foreign lines.
        ASSERT_TRUE(FCronUser->SetCrontab(ForeignLines));
    }

    static void GiveHomeToUser() { FCronUser->GiveHomeToUser(); }
    static QString HomePath(const QString& name) { return FCronUser->HomePath(name); }

    static QString Crontab() { return FCronUser->Crontab(); }

    // A script in the home that writes who ran it, and how, to a file.
    static QString WhoAmIScript()
    {
        // The script's name holds a quote and %, so it also tests quoting in the crontab line.
        const QString path = HomePath(S("who am i's 100%.sh"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The script writes the running user's name and then each argument to whoami beside
        // itself.
        file.write("#!/bin/sh\n{ id -un; for a in \"$@\"; do echo \"$a\"; done; } > \"$(dirname \"$0\")/whoami\"\n");
        file.close();
        // Read and execute bits for others let the crontab user run the script. Only then is the
        // home handed over.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                            | QFileDevice::ExeOther);
        GiveHomeToUser();
        return path;
    }

    // The scheduler writes to FUser's crontab and keeps run records in the records folder of that
    // home.
    TCronTaskScheduler Scheduler() const { return TCronTaskScheduler(FUser, HomePath(S("records"))); }

    // Polls up to the deadline for the task's run to have ended.
    static std::optional<TScheduledTask> WaitForRunEnd(TTaskScheduler& scheduler, const QString& name, const QDateTime& deadline)
    {
        // Checks every half second and returns the task once it has a last run time and is no
        // longer running, or nullopt at the deadline.
        while (QDateTime::currentDateTime() < deadline) {
            const auto task = scheduler.FindTask(name);
            if (task && task->LastRunTime.isValid() && task->Status != task_status::Running)
                return task;
            QThread::msleep(500);
        }
        return std::nullopt;
    }

    static inline std::unique_ptr<test::TCronTestUser> FCronUser;
    static inline QString FUser;
};

}  // namespace

TEST_F(CronTaskSchedulerTest, ATaskIsSavedReadBackEditedAndDeletedBesideForeignLines)
{
    TCronTaskScheduler scheduler = Scheduler();
    const TScheduledTask task = WeeklyTask(S("Weekly orders"), S("/jobs/orders 100%.sh"));
    scheduler.SaveTask(task);

    const QStringList lines = CronLines(Crontab());
    // Saving adds exactly one active line after the two foreign ones.
    ASSERT_EQ(lines.size(), 3) << Crontab().toStdString();
    EXPECT_EQ(lines.mid(0, 2), CronLines(ForeignLines));
    EXPECT_TRUE(lines[2].startsWith(S("30 2 * * 1,5 "))) << lines[2].toStdString();
    // Each parameter becomes its own single-quoted word, and the % in the program path is escaped
    // for cron.
    EXPECT_TRUE(lines[2].contains(S("'/jobs/orders 100\\%.sh' '--quiet' 'two words'"))) << lines[2].toStdString();

    auto read = scheduler.FindTask(task.Name);
    ASSERT_TRUE(read.has_value());
    TScheduledTask expected = task;
    // Reading back fills in AccountName with the crontab user, so the expectation must carry it
    // too.
    expected.AccountName = FUser;
    EXPECT_TRUE(read->SameDefinition(expected));
    EXPECT_EQ(read->Status, task_status::HasNotRun);
    EXPECT_EQ(TaskStatusText(read->Status), S("Has not run"));
    EXPECT_FALSE(read->LastRunTime.isValid());
    EXPECT_EQ(read->NextRunTime, NextRunTime(task.Trigger, QDateTime::currentDateTime()));
    EXPECT_EQ(read->TriggerText, TriggerString(task.Trigger));

    TScheduledTask edited = *read;
    edited.Comment = S("Every third day now");
    edited.Trigger.Kind = TTriggerKind::Daily;
    edited.Trigger.Interval = 3;
    edited.Trigger.StartTime = QTime(23, 45);
    // Saving under the same name replaces the line, so the count stays at three.
    scheduler.SaveTask(edited);
    const QStringList editedLines = CronLines(Crontab());
    ASSERT_EQ(editedLines.size(), 3) << Crontab().toStdString();
    EXPECT_EQ(editedLines.mid(0, 2), CronLines(ForeignLines));
    EXPECT_TRUE(editedLines[2].startsWith(S("45 23 * * * "))) << editedLines[2].toStdString();
    const QList<TScheduledTask> tasks = scheduler.Tasks();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_TRUE(tasks.first().SameDefinition(edited));

    TScheduledTask boot = WeeklyTask(S("At boot"), S("/bin/true"));
    boot.Trigger.Kind = TTriggerKind::AtSystemStart;
    scheduler.SaveTask(boot);
    // A system-start task becomes an @reboot line and has no next run time.
    EXPECT_TRUE(CronLines(Crontab()).last().startsWith(S("@reboot "))) << Crontab().toStdString();
    EXPECT_FALSE(scheduler.FindTask(boot.Name)->NextRunTime.isValid());

    EXPECT_TRUE(scheduler.DeleteTask(task.Name));
    // Deleting a name that is gone returns false.
    EXPECT_FALSE(scheduler.DeleteTask(task.Name));
    EXPECT_TRUE(scheduler.DeleteTask(boot.Name));
    // After both deletes, the crontab equals the foreign lines byte for byte.
    EXPECT_EQ(Crontab(), ForeignLines);
}

TEST_F(CronTaskSchedulerTest, NoNameAddsACrontabLineAndRefusedTasksChangeNothing)
{
    TCronTaskScheduler scheduler = Scheduler();
    // A name holding line breaks and a cron job must not add a crontab line. The task is still
    // found under its full name.
    const QString name = S("evil\n* * * * * touch /tmp/quillmar-pwned\n");
    scheduler.SaveTask(WeeklyTask(name, S("/bin/true")));
    EXPECT_EQ(CronLines(Crontab()).size(), 3) << Crontab().toStdString();
    ASSERT_TRUE(scheduler.FindTask(name).has_value());

    const QString before = Crontab();
    TScheduledTask logon = WeeklyTask(S("logon"), S("/bin/true"));
    logon.Trigger.Kind = TTriggerKind::AtLogon;
    // An AtLogon trigger, another account and an application with a line break all raise, and none
    // of them touches the crontab.
    EXPECT_THROW(scheduler.SaveTask(logon), ETaskError);
    TScheduledTask otherAccount = WeeklyTask(S("other"), S("/bin/true"));
    otherAccount.AccountName = S("root");
    EXPECT_THROW(scheduler.SaveTask(otherAccount), ETaskError);
    EXPECT_THROW(scheduler.SaveTask(WeeklyTask(S("broken"), S("/bin/true\n@reboot id"))), ETaskError);
    EXPECT_EQ(scheduler.CheckTrigger(logon.Trigger), S("Cron cannot run a task \"At log on\": choose a time schedule or the system start."));
    EXPECT_EQ(Crontab(), before);
    EXPECT_TRUE(scheduler.DeleteTask(name));
    EXPECT_EQ(Crontab(), ForeignLines);
}

TEST_F(CronTaskSchedulerTest, CrontabFailuresRaiseWithCrontabsMessage)
{
    // No records folder is given here, and the user does not exist, so crontab fails. The message
    // starts with crontab failed: and names the user.
    TCronTaskScheduler unknownUser(FUser + S("-missing"));
    try {
        unknownUser.Tasks();
        FAIL() << "no error raised";
    } catch (const ETaskError& e) {
        EXPECT_TRUE(e.Message().startsWith(S("crontab failed: "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(FUser + S("-missing"))) << e.Message().toStdString();
    }
    // Saving goes through crontab too, so it raises as well.
    EXPECT_THROW(unknownUser.SaveTask(WeeklyTask(S("x"), S("/bin/true"))), ETaskError);
}

TEST_F(CronTaskSchedulerTest, RunNowStartsTheTaskAsTheCrontabOwner)
{
    TCronTaskScheduler scheduler = Scheduler();
    TScheduledTask task = WeeklyTask(S("run me"), WhoAmIScript());
    // The $(id) word must reach the script as text, not as a command.
    task.Parameters = S("one \"two words\" $(id)");
    scheduler.SaveTask(task);
    EXPECT_THROW(scheduler.RunNow(S("no such task")), ETaskError);
    scheduler.RunNow(task.Name);

    const auto ran = WaitForRunEnd(scheduler, task.Name, QDateTime::currentDateTime().addSecs(30));
    ASSERT_TRUE(ran.has_value()) << "the task did not run";
    EXPECT_EQ(ran->Status, task_status::Ready);
    EXPECT_LE(qAbs(ran->LastRunTime.secsTo(QDateTime::currentDateTime())), 60);
    QFile output(HomePath(S("whoami")));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    // The first line is the crontab user's name, which proves the task ran as that user, followed
    // by the three words unchanged.
    EXPECT_EQ(QString::fromUtf8(output.readAll()), FUser + S("\none\ntwo words\n$(id)\n"));
}

// The whole way: the launcher of a saved SQLite session, scheduled for the
// next minute, run by the cron daemon as the crontab's owner.
TEST_F(CronTaskSchedulerTest, CronRunsTheScheduledLauncherOfASession)
{
    // Skips unless the cron fixture reports a running daemon.
    if (!test::ReadServiceEnv(S("cron")).Contains(S("QUILLMAR_CRON_RUNNING")))
        GTEST_SKIP() << "no cron daemon runs (the cron fixture needs root and the cron package)";
    const QDateTime started = QDateTime::currentDateTime();

    // The job folder's name holds %, blanks and a quote, so the launcher and the crontab line must
    // both quote it.
    const QString jobFolder = HomePath(S("job 100% it's"));
    const test::TExampleJob job = test::CopyExampleJob(jobFolder);
    const QString& database = job.Database;
    const QString& session = job.Session;

    TSqliteDBLogonOption target;
    target.Database = database;
    TLogonBatchOptions batch;
    batch.TargetDB = &target;
    batch.Program = S(QUILLMAR_BINARY);
    batch.SessionFile = session;
    batch.LogFile = jobFolder + S("/run.log");
    batch.BatchFile = jobFolder + S("/orders.sh");
    ASSERT_TRUE(batch.Check()) << batch.ErrorMessage.toStdString();
    batch.CreateFile();
    // The home, with the launcher and the job, is handed to the crontab user so cron's run can
    // read and write there.
    GiveHomeToUser();

    // The next whole minute, unless it is too close for cron to see the
    // new crontab in time.
    QDateTime runAt = QDateTime(started.date(), QTime(started.time().hour(), started.time().minute())).addSecs(60);
    if (started.secsTo(runAt) < 10)
        runAt = runAt.addSecs(60);
    TScheduledTask task;
    task.Name = S("orders every day");
    task.ApplicationName = batch.BatchFile;
    task.WorkingDirectory = jobFolder;
    task.Trigger.Kind = TTriggerKind::Daily;
    task.Trigger.BeginDate = runAt.date();
    task.Trigger.StartTime = QTime(runAt.time().hour(), runAt.time().minute());
    TCronTaskScheduler scheduler = Scheduler();
    scheduler.SaveTask(task);
    // NextRunTime must equal runAt, which confirms the schedule before waiting.
    ASSERT_EQ(scheduler.FindTask(task.Name)->NextRunTime, runAt);

    // Waits until two minutes after the start, which covers a run one or two minutes ahead.
    const auto ran = WaitForRunEnd(scheduler, task.Name, started.addSecs(120));
    ASSERT_TRUE(ran.has_value()) << "cron did not run the task within two minutes\n" << Crontab().toStdString();
    EXPECT_GE(ran->LastRunTime, runAt);
    // Once today's run is done, the next daily run is the same minute tomorrow.
    EXPECT_EQ(ran->NextRunTime, runAt.addDays(1));

    QFile log(batch.LogFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no run log";
    const QString logText = QString::fromUtf8(log.readAll());
    // The log must report all 6 records, and the ORDERS table must then hold 6 rows.
    EXPECT_TRUE(logText.contains(S("Total Convert Records: 6"))) << logText.toStdString();
    EXPECT_TRUE(logText.contains(S("End Convert"))) << logText.toStdString();
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = database;
    connection->Open();
    auto query = connection->CreateQuery();
    query->SetSQL(S("select count(*) from ORDERS"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsString(), S("6"));
    EXPECT_TRUE(scheduler.DeleteTask(task.Name));
}

TEST(TestUsersTest, TheSweepRemovesUsersOfEndedRunsAndKeepsThoseOfRunningOnes)
{
    // Creating users needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to create throw-away users";
    // The pid of a process that has ended.
    const QString ended = test::RunProgram(S("sh"), {S("-c"), S("echo $$")}).StandardOutput.trimmed();
    ASSERT_FALSE(ended.isEmpty());
    struct Case {
        const char* What;
        QString Owner;  // empty: added without an owner mark
        bool Kept;
    };
    // One owner is alive (this test process), one has ended, and one user has no owner mark
    // because plain useradd made it.
    const Case cases[] = {
        {"owner running", QString::number(getpid()), true},
        {"owner ended", ended, false},
        {"made before owners were marked", QString(), false},
    };
    QStringList users;
    for (const Case& c : cases) {
        // The name is qmcron followed by 6 hex digits taken from 24 random bits.
        const QString user = S("qmcron%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        users << user;
        const test::TProcessResult added = c.Owner.isEmpty() ? test::RunProgram(S("useradd"), {S("-M"), user})
                                                   : TestUsers({S("add"), user, c.Owner, S("-M")});
        ASSERT_EQ(added.ExitCode, 0) << c.What;
    }

    // After the sweep, the exit code of id tells whether each user still exists.
    TestUsers({S("sweep")});
    for (qsizetype i = 0; i < users.size(); ++i)
        EXPECT_EQ(test::RunProgram(S("id"), {users[i]}).ExitCode == 0, cases[i].Kept) << cases[i].What;
    // Removes whatever users the sweep kept.
    for (const QString& user : users)
        TestUsers({S("remove"), user});
}

/*
 * Tests the shell command that a crontab line runs for a scheduled task. `TaskShellCommand` quotes
 * the program and its words, changes into the working folder, runs an optional guard first and
 * writes a run record that `ReadRunRecord` parses. `CronEscape` protects percent signs, which cron
 * would otherwise turn into line breaks. `ShellQuote` is checked against a real /bin/sh, and
 * injected commands are checked by looking for a pwned file.
 */
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/CronCommand.h"
#include "tasks/ShellQuote.h"
#include "tasks/TaskScheduler.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Runs a command through /bin/sh -c, waits up to 30 seconds and returns its standard output; the
// exit code is ignored.
QString RunShell(const QString& command)
{
    QProcess shell;
    shell.start(S("/bin/sh"), {S("-c"), command});
    shell.waitForFinished(30000);
    return QString::fromUtf8(shell.readAllStandardOutput());
}

class TaskShellCommandTest : public ::testing::Test {
protected:
    // A folder whose name a shell would misread unquoted, and a program in
    // it that writes its arguments and working folder to a file.
    void SetUp() override
    {
        // The folder name holds %, ;, backticks and $( ), so any unquoted use of it would split
        // words or run touch pwned.
        ASSERT_TRUE(QDir(dir.Path()).mkdir(folderName));
        folder = dir.FilePath(folderName);
        program = folder + S("/print $HOME's args");
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its working folder and then each argument in brackets to the file
        // named by OUT. It exits with 3 so the recorded exit code can be checked.
        file.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$OUT\"\nexit 3\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    test::TempDir dir;
    const QString folderName = S("100% ; `touch pwned` $(touch pwned)");
    QString folder;
    QString program;
};

}  // namespace

TEST_F(TaskShellCommandTest, RunsTheProgramWithItsWordsInItsFolderAndRecordsTheRun)
{
    TScheduledTask task;
    task.Name = S("x");
    task.ApplicationName = program;
    // Double quotes group words and are removed. Single quotes stay as literal characters
    // (['single']), and $(, pwned), ; and %s pass through as plain words split at blanks.
    task.Parameters = S("session=\"/jobs/my orders.jif\" plain 'single' $(touch pwned) ; %s");
    task.WorkingDirectory = folder;
    const QString record = folder + S("/run record");
    const QString out = dir.FilePath(S("out.txt"));
    // OUT is exported ahead of the generated command so the script knows where to write.
    RunShell(S("export OUT=") + ShellQuote(out) + S("; ") + TaskShellCommand(task, record, QString()));

    // The first line is pwd, which proves the command changed into the working folder before
    // starting the program.
    EXPECT_EQ(QString::fromUtf8(dir.ReadFile(S("out.txt"))),
              folder + S("\n[session=/jobs/my orders.jif]\n[plain]\n['single']\n[$(touch]\n[pwned)]\n[;]\n[%s]\n"));
    EXPECT_FALSE(QFile::exists(dir.FilePath(S("pwned"))));
    EXPECT_FALSE(QFile::exists(folder + S("/pwned")));
    // After the run, the record holds a start time within a minute of now, is no longer running,
    // and holds the program's exit code 3.
    const TRunRecord run = ReadRunRecord(record);
    EXPECT_TRUE(run.LastRunTime.isValid());
    EXPECT_LE(qAbs(run.LastRunTime.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_FALSE(run.Running);
    EXPECT_EQ(run.ExitCode, 3);
}

TEST_F(TaskShellCommandTest, AGuardThatFailsRunsNothing)
{
    TScheduledTask task;
    task.ApplicationName = program;
    const QString record = dir.FilePath(S("record"));
    // The guard reads $now, and it is false for any real time, so neither the program nor the run
    // record may start.
    RunShell(S("export OUT=") + ShellQuote(dir.FilePath(S("out.txt"))) + S("; ") + TaskShellCommand(task, record, S("[ \"$now\" -lt 0 ]")));
    EXPECT_FALSE(QFile::exists(dir.FilePath(S("out.txt"))));
    EXPECT_FALSE(ReadRunRecord(record).LastRunTime.isValid());
}

// A CR or LF in any field would start a new crontab line; the first row would add * * * * * id as
// its own job. Each such field, and an empty application, raises `ETaskError` with its own
// message.
TEST(TaskShellCommandRefusalTest, LineBreaksAndAMissingProgramAreRefused)
{
    const struct {
        const char* application;
        const char* parameters;
        const char* folder;
        const char* record;
        const char* message;
    } cases[] = {
        {"/bin/true\n* * * * * id", "", "", "/r", "The application of a scheduled task cannot hold a line break."},
        {"/bin/true", "a\rb", "", "/r", "The parameters of a scheduled task cannot hold a line break."},
        {"/bin/true", "", "/tmp\n", "/r", "The working directory of a scheduled task cannot hold a line break."},
        {"/bin/true", "", "", "/r\n", "The run record of a scheduled task cannot hold a line break."},
        {"", "", "", "/r", "The scheduled task has no application."},
    };
    for (const auto& c : cases) {
        TScheduledTask task;
        task.ApplicationName = S(c.application);
        task.Parameters = S(c.parameters);
        task.WorkingDirectory = S(c.folder);
        try {
            TaskShellCommand(task, S(c.record), QString());
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ETaskError& e) {
            EXPECT_EQ(e.Message(), S(c.message));
        }
    }
}

TEST(CronEscapeTest, EscapesEveryPercentSign)
{
    // Every % gets a backslash, including those inside single quotes, because cron acts on %
    // before the shell sees any quotes.
    EXPECT_EQ(CronEscape(S("date +%s > '/a%b'")), S("date +\\%s > '/a\\%b'"));
    EXPECT_EQ(CronEscape(S("no signs")), S("no signs"));
}

// A record holds the start in seconds since the epoch, then the exit code once the run ended. A
// start alone means running; a missing, empty or unparsable file means never ran, with exit code
// -1.
TEST(RunRecordTest, TellsStartAndEnd)
{
    test::TempDir dir;
    const struct {
        const char* content;  // nullptr: no record
        bool ran;
        bool running;
        int exitCode;
    } cases[] = {{nullptr, false, false, -1},
                 {"", false, false, -1},
                 {"garbage\n", false, false, -1},
                 {"1797000000\n", true, true, -1},
                 {"1797000000 0\n", true, false, 0},
                 {"1797000000 2\n", true, false, 2}};
    for (const auto& c : cases) {
        const QString path = c.content ? dir.WriteFile(S("record"), c.content) : dir.FilePath(S("none"));
        const TRunRecord record = ReadRunRecord(path);
        EXPECT_EQ(record.LastRunTime.isValid(), c.ran) << (c.content ? c.content : "none");
        if (c.ran) {
            EXPECT_EQ(record.LastRunTime.toSecsSinceEpoch(), 1797000000);
        }
        EXPECT_EQ(record.Running, c.running);
        EXPECT_EQ(record.ExitCode, c.exitCode);
    }
}

TEST(ShellQuoteTest, TheShellReadsEveryTextBackUnchanged)
{
    const char* texts[] = {"", "plain", "two words", "it's", "''", "$(id) `id` $HOME \\ \" ; & | > <", "tab\there", "ünïcödé"};
    // Each text, quoted and passed to printf '%s', must come back unchanged, including the empty
    // text, quotes, shell signs, a tab and non-ASCII letters.
    for (const char* text : texts)
        EXPECT_EQ(RunShell(S("printf '%s' ") + ShellQuote(S(text))), S(text));
}

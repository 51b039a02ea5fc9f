/*
 * Runs the real program unattended in a temporary home and checks that an unusable logfile
 * parameter ends the run with code 1. The reason must appear on standard error. The fixture writes
 * a JSON file at the top of the home and another in an "in" folder. It writes a .jif or .jin
 * session that reads one of them into a SQLite table, then runs the program with a one-minute
 * limit. Only the exit code and standard error are kept.
 */
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using quillmar::test::S;

struct TRun {
    // This stays -1 when the run timed out or did not exit normally.
    int ExitCode = -1;
    QString StandardError;
};

// The real program, unattended, in a home of its own; standard error is
// where a run says what it could not say in its log.
class RunLogProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.WriteFile(S("names.json"), "{\"id\": 1, \"name\": \"Ann\"}\n{\"id\": 2, \"name\": \"Bob\"}\n");
        QDir(home.Path()).mkpath(S("in"));
        home.WriteFile(S("in/a.json"), "{\"id\": 3, \"name\": \"Cy\"}\n");
    }

    // A session of the kind `extension` that reads `source` (a file for
    // ".jif", a folder for ".jin") into a SQLite table.
    QString WriteSession(const char* extension, const QString& source) const
    {
        // A .jin session reads every file of a folder and a .jif session reads one file, so the
        // source keys differ.
        const QString sourceKeys = QLatin1String(extension) == QLatin1String(".jin")
                                       ? S("ConvertType=JsonSetToTable\r\nDataFolder=") + source + S("\r\nFilter=*.*\r\n")
                                       : S("ConvertType=JsonToTable\r\nSourceFile=") + source + S("\r\n");
        const QString text = S("[Load]\r\n") + sourceKeys
                             + S("DataItem=[]\r\nSublevel=1\r\nDestTable=NAMES\r\nLoadType=0\r\nErrorsToAllow=0\r\n"
                                 "[TargetDB]\r\nDBType=SQLite\r\nDatabase=")
                             + home.FilePath(S("target.db")) + S("\r\n");
        // Whatever WriteFile returns is handed back, and callers pass it as the session= value.
        return home.WriteFile(S("import") + QLatin1String(extension), text.toUtf8());
    }

    TRun Run(const QStringList& args) const
    {
        const std::unique_ptr<QProcess> process = quillmar::test::StartQuillmar(home, args);
        // A run longer than 60 s is killed and waited for, so no process outlives the test. The
        // default TRun then fails the exit code check.
        if (!process->waitForFinished(60000)) {
            process->kill();
            process->waitForFinished();
            return {};
        }
        // A crash counts as -1 instead of the exit code the process might report.
        return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                QString::fromLocal8Bit(process->readAllStandardError())};
    }

    quillmar::test::TempDir home;
};

}  // namespace

TEST_F(RunLogProcessTest, ALogFileThatIsADataFileOfTheSessionIsRefusedBeforeAnythingIsWrittenToIt)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* source;   // as the session names it
        const char* logFile;  // as the command line names it
    };
    // The second case reaches the source through "in/..", so the program must compare resolved
    // paths. The third names a file inside the folder a .jin session reads, not the folder itself.
    const Case cases[] = {
        {"the source file", ".jif", "names.json", "names.json"},
        {"the source file by another path", ".jif", "names.json", "in/../names.json"},
        {"a file of the source folder", ".jin", "in", "in/a.json"},
    };
    for (const Case& c : cases) {
        const QString logFile = home.FilePath(S(c.logFile));
        // This is the file's content before the run, so the last check proves the refused log left
        // it untouched.
        const QByteArray before = home.ReadFile(S(c.logFile));
        const QString session = WriteSession(c.extension, home.FilePath(S(c.source)));
        const TRun run = Run({S("session=") + session, S("logfile=") + logFile});
        EXPECT_EQ(run.ExitCode, 1) << c.name;
        EXPECT_TRUE(run.StandardError.contains(S("Log File can not set to Source Data File."))) << c.name << ": "
                                                                                              << run.StandardError.toStdString();
        EXPECT_TRUE(run.StandardError.contains(logFile)) << c.name;
        EXPECT_EQ(home.ReadFile(S(c.logFile)), before) << c.name;
    }
}

TEST_F(RunLogProcessTest, ALogFileThatCannotBeWrittenFailsTheRunAndSaysWhyOnStandardError)
{
    struct Case {
        const char* name;
        QString logFile;
        const char* reason;
    };
    // The first case fails on opening the log. The second opens but fails on the first write.
    const Case cases[] = {
        {"a missing folder", home.FilePath(S("no such folder/run.log")), "Cannot open log file"},
        // The device that is always full: the first line cannot be written.
        {"a full disk", S("/dev/full"), "Cannot write log file"},
    };
    for (const Case& c : cases) {
        const TRun run = Run({S("session=") + WriteSession(".jif", home.FilePath(S("names.json"))), S("logfile=") + c.logFile});
        EXPECT_EQ(run.ExitCode, 1) << c.name;
        EXPECT_TRUE(run.StandardError.contains(S(c.reason))) << c.name << ": " << run.StandardError.toStdString();
        // The message must name the log path as it was given.
        EXPECT_TRUE(run.StandardError.contains(c.logFile)) << c.name << ": " << run.StandardError.toStdString();
    }
}

/*
 * Drives TDBConvertCmdLineProcessor with command-line parameters against a recording database
 * factory. The tests check which logon and script calls it makes, what it writes to its run log
 * and the outcome it returns. RunnerTest::Run adds a logfile parameter inside a temporary folder,
 * runs the processor, then reads the log back with each line's time stamp removed. The recorder's
 * calls list, logonSucceeds and scriptError let each test watch and steer the processor's
 * decisions.
 */
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "app/DBConvertCmdLineProcessor.h"
#include "connection/DBObjectFactory.h"
#include "connection/SqliteDBLogonOption.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "foundation/Exceptions.h"
#include "schema/SqliteDBDictionary.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// A database kind that records what the runner asks of it: the runner's
// own decisions (which logon, which script) are what these tests check.
// The connection, settings and dictionary are real but never opened.
class RecordingDbFactory : public TDBObjectFactory, TDBLogon, TSqlScriptExecutor {
public:
    QString DbType() const override { return S("Recording"); }
    // Logon and ScriptExecutor both return the factory itself, so every call the processor makes
    // through either one lands in calls.
    TDBLogon& Logon() override { return *this; }
    TSqlScriptExecutor& ScriptExecutor() override { return *this; }
    TDBDictionary& Dictionary() override { return dictionary; }
    bool CheckConnection() override { return false; }
    void Disconnect() override {}
    bool IsConnected() const override { return false; }
    QString GetDescription() const override { return S("Recording"); }
    TDBLogonOption& LogonOption() override { return option; }
    TDbConnection& Connection() override { return *connection; }

    bool LogonFromParams(const QStringList& params) override
    {
        // Each entry starts with the kind of call, so tests can tell a parameter logon from a
        // session-file logon. The parameters are joined with spaces, the added logfile parameter
        // included.
        calls << S("params:") + params.join(QLatin1Char(' '));
        return logonSucceeds;
    }
    bool LogonFromIni(const QString& sessionFile, const QString& section) override
    {
        // Only the file name is recorded, not its folder, so expectations such as
        // "ini:s.jif:TargetDB" do not depend on the temporary path.
        calls << S("ini:") + QFileInfo(sessionFile).fileName() + QLatin1Char(':') + section;
        return logonSucceeds;
    }
    void ExecuteScript(const QString& scriptText) override
    {
        calls << S("script:") + scriptText;
        // An empty scriptError means success. Otherwise the call is still recorded and then fails
        // with that text.
        if (!scriptError.isEmpty())
            throw Exception(scriptError);
    }

    std::unique_ptr<TDbConnection> connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    TSqliteDBLogonOption option;
    TSqliteDBDictionary dictionary;
    QStringList calls;
    bool logonSucceeds = true;
    QString scriptError;
};

class RunnerTest : public ::testing::Test {
protected:
    // Runs the command line with the destination factory only, as the
    // program does, and returns the run log's messages without time stamps.
    QStringList Run(QStringList params, TDBObjectFactory* source = nullptr)
    {
        // Nothing here clears run.log, so a test that calls Run twice sees the first run's lines
        // again in the second result.
        params << S("logfile=") + dir.FilePath(S("run.log"));
        TDBConvertCmdLineProcessor processor(params, *sessions, source, &target);
        outcome = processor.Execute();
        QStringList lines;
        for (const QString& line : QString::fromUtf8(dir.ReadFile(S("run.log"))).split(S("\r\n"), Qt::SkipEmptyParts))
            lines << line.mid(line.indexOf(S("] ")) + 2);
        return lines;
    }

    // Writes content to the named file in the temporary folder and returns what WriteFile gives,
    // which the tests use as the file's path for session, workspace and SQL files alike.
    QString Session(const char* name, const QByteArray& content) { return dir.WriteFile(S(name), content); }

    test::TempDir dir;
    std::unique_ptr<TConvertSessionObjectFactory> sessions = TJsonToDBSessionObjectFactory::Create();
    RecordingDbFactory target;
    // Holds the result of the last Run; a processor that a test runs directly does not update it.
    TRunOutcome outcome = TRunOutcome::Success;
};

}  // namespace

TEST_F(RunnerTest, LogonFromTargetSectionUnlessADatabaseParameterIsGiven)
{
    // The file spells the section "targetdb", yet it still counts, and the recorded call names it
    // "TargetDB".
    const QString session = Session("s.jif", "[Load]\r\n[targetdb]\r\nUser=u\r\n");
    Run({S("session=") + session, S("username=scott"), S("password=tiger")});
    EXPECT_EQ(target.calls.value(0), S("ini:s.jif:TargetDB"));

    target.calls.clear();
    // Server=x is a database parameter, so the parameter logon wins and receives the whole command
    // line, session included.
    Run({S("session=") + session, S("Server=x")});
    EXPECT_TRUE(target.calls.value(0).startsWith(S("params:session="))) << target.calls.value(0).toStdString();
}

TEST_F(RunnerTest, NoLogonSourceFailsTheRunBeforeAnythingElse)
{
    const QString session = Session("s.jif", "[Load]\r\nDestTable=T\r\n");
    const QStringList log = Run({S("session=") + session, S("sql=") + Session("a.sql", "select 1")});
    // There is no database parameter and no TargetDB section, so no logon is attempted and the SQL
    // file never runs.
    EXPECT_EQ(log, QStringList{S("[error]\tCan not logon Target DB, no cmd params, no ini values.")});
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

TEST_F(RunnerTest, FailedLogonStopsTheRun)
{
    target.logonSucceeds = false;
    Run({S("database=orcl"), S("sql=") + Session("a.sql", "select 1")});
    // A single recorded call shows that the failed logon ended the run before the SQL file.
    EXPECT_EQ(target.calls.size(), 1);  // the logon, no script
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

TEST_F(RunnerTest, SourceLogonFallsBackToTargetSectionOnlyWhenBothShareOneFactory)
{
    const QString session = Session("s.jif", "[TargetDB]\r\nUser=u\r\n");
    RecordingDbFactory source;
    // With separate factories the source needs its own section. Only the target's exists, so the
    // first log line is the source error.
    const QStringList log = Run({S("session=") + session}, &source);
    EXPECT_EQ(log.value(0), S("[error]\tCan not logon Source DB, no cmd params, no ini values."));

    // When source and target are the same object, the TargetDB section serves both and a single
    // logon is recorded.
    TDBConvertCmdLineProcessor shared({S("session=") + session}, *sessions, &target, &target);
    shared.Execute();
    EXPECT_EQ(target.calls, QStringList{S("ini:s.jif:TargetDB")});
}

TEST_F(RunnerTest, WorkspaceWinsAndReportsMissingAndBlankSessionPaths)
{
    const QString session = Session("s.jif", "[TargetDB]\r\n");
    // The workspace lists a missing path and a blank line, and each gives its own error, the blank
    // one with an empty path. No logon is recorded from the session parameter.
    const QString workspace = Session("w.txt", "/no/such.jif\n\n");
    const QStringList log = Run({S("workspace=") + workspace, S("session=") + session});
    EXPECT_EQ(log, (QStringList{S("[info]\t") + workspace, S("[error]\tsession file: /no/such.jif not exists."),
                                S("[error]\tsession file:  not exists.")}));
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

TEST_F(RunnerTest, MissingWorkspaceAndSession)
{
    EXPECT_EQ(Run({S("database=x"), S("workspace=/no/w.txt")}),
              QStringList{S("[error]\tworkspace file: /no/w.txt not exists.")});
    // The log is not cleared between the two runs, so the second result starts with the first
    // run's line. The upper-case SESSION is still recognised.
    EXPECT_EQ(Run({S("database=x"), S("SESSION=/no/s.jif")}),
              (QStringList{S("[error]\tworkspace file: /no/w.txt not exists."),
                           S("[error]\tsession file: /no/s.jif not exists.")}));
}

TEST_F(RunnerTest, SqlFileRunsOnTheChosenDatabaseAndLogsItsText)
{
    const QString sql = Session("a.sql", "update t set a=1;\n");
    const QStringList log = Run({S("database=x"), S("dest_sql=") + sql});
    EXPECT_EQ(target.calls.value(1), S("script:update t set a=1;"));
    EXPECT_EQ(log, (QStringList{S("[info]\tstart execute sql."), S("[info]\tupdate t set a=1;"),
                                S("[info]\tend execute sql.")}));
    EXPECT_EQ(outcome, TRunOutcome::Success);
}

TEST_F(RunnerTest, SqlFileErrorsAreLoggedAndTheRunEnds)
{
    struct Case {
        const char* param;
        const char* scriptError;
        QStringList expected;
    } const cases[] = {
        {"source_sql", "", {S("[error]\tcan not execute sql file, check your parameter sql/source_sql/dest_sql.")}},
        {"dest_sql", "ORA-00942: table or view does not exist",
         {S("[info]\tstart execute sql."), S("[info]\tx"), S("[error]\texception: ORA-00942: table or view does not exist"),
          S("[info]\tend execute sql.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // run.log is removed so each case sees only its own lines.
        QFile::remove(dir.FilePath(S("run.log")));
        target.scriptError = S(c.scriptError);
        const QString sql = Session("a.sql", "x");
        EXPECT_EQ(Run({S("database=x"), S(c.param) + S("=") + sql}), c.expected);
        EXPECT_EQ(outcome, TRunOutcome::Failure);
    }
}

TEST_F(RunnerTest, NothingToDoIsAFailureWithoutLogLines)
{
    // A logon parameter with no workspace, session or SQL file leaves nothing to do. The run
    // writes no log line and still reports failure.
    EXPECT_TRUE(Run({S("database=x"), S("unknown")}).isEmpty());
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

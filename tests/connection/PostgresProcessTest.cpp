/*
 * Runs the built program as a separate process against the PostgreSQL test server, with logon
 * parameters, a SQL file and a log file on its command line. Each test then checks the exit code,
 * the log text and, where data was written, the table's rows. SetUp skips every test when no
 * server is announced. ConnectionParams always ends with password=, which tests replace or drop to
 * try the other password sources. Names reads rows back over a connection of its own, and all
 * files live in a temporary home directory handed to each run.
 */
#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "support/PostgresTestServer.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// The real program runs a SQL file on the test PostgreSQL server named on
// its command line.
class PostgresProcessTest : public ::testing::Test {
protected:
    // Unlike the logon tests, a missing server skips these tests instead of failing them.
    void SetUp() override
    {
        server = test::PostgresTestParams();
        if (server.Server.isEmpty())
            GTEST_SKIP() << "the postgres test service is not running";
    }

    // The tests rely on password= being the last entry, since they overwrite or remove it with
    // `last()` and `removeLast()`.
    QStringList ConnectionParams() const { return test::PostgresLogonParams(server); }

    // Opens a connection separate from the program's. It returns the name column in id order, so a
    // run that inserted ids 1 and 2 yields a list that compares directly with a fixed one.
    QStringList Names(const QString& table) const
    {
        const auto connection = test::PostgresConnection(server);
        connection->Open();
        auto query = connection->CreateQuery();
        // The table name is spliced into the SQL text; tests only pass names they generated
        // themselves.
        query->SetSQL(S("select name from %1 order by id").arg(table));
        QStringList names;
        for (query->Open(); !query->Eof(); query->Next())
            names << query->Value(0).AsString();
        return names;
    }

    TDbConnectParams server;
    test::TempDir home;
};

}  // namespace

TEST_F(PostgresProcessTest, SqlFileRunsOnTheServerAndThePasswordStaysOutOfTheLog)
{
    // Takes the first 12 of the 32 hex digits of a fresh UUID's 128-bit id, so repeated runs
    // against the same server do not collide on create table.
    const QString table = S("people_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString script = home.WriteFile(
        S("setup.sql"), S("create table %1 (id integer primary key, name text);\n"
                          "insert into %1 values (1, 'Ann');\ninsert into %1 values (2, 'Bob');\n")
                            .arg(table)
                            .toUtf8());
    // sql= and logfile= are appended after the connection parameters. The log path is absolute
    // here, so it is read back from home.
    const test::TProcessResult result =
        test::RunQuillmar(home, ConnectionParams() << S("sql=") + script << S("logfile=") + home.FilePath(S("run.log")));
    const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));

    EXPECT_EQ(result.ExitCode, 0) << log.toStdString();
    EXPECT_TRUE(log.contains(S("end execute sql."))) << log.toStdString();
    // The password was given on the command line, yet the log must not echo it.
    EXPECT_FALSE(log.contains(server.Password));
    // Ann and Bob read back in id order show that both inserts reached the server.
    EXPECT_EQ(Names(table), (QStringList{S("Ann"), S("Bob")}));
}

TEST_F(PostgresProcessTest, AWrongPasswordFailsTheRun)
{
    QStringList params = ConnectionParams();
    // Replaces the trailing password= entry with a wrong one and keeps every other connection
    // parameter.
    params.last() = S("password=not-the-password");
    const test::TProcessResult result =
        test::RunQuillmar(home, params << S("sql=") + home.WriteFile(S("a.sql"), "select 1;") << S("logfile=run.log"));
    const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(log.contains(S("[error]"))) << log.toStdString();
    // The failed logon must stop the run before the SQL file starts.
    EXPECT_FALSE(log.contains(S("start execute sql.")));
}

// Each case removes password= and gives the password some other way, either through password_file=
// or the QUILLMAR_PASSWORD variable. The expected exit codes encode the precedence password= over
// the file over the environment. For example, "the file wins over the environment" puts the wrong
// password in the variable and the right one in the file, and still expects exit code 0.
TEST_F(PostgresProcessTest, ThePasswordCanComeFromAFileOrTheEnvironmentInsteadOfTheCommandLine)
{
    const QString right = server.Password;
    // The right file holds the password, a CRLF break and a second line. The expected success
    // means only the first line, without its line ending, is used.
    const QString rightFile = home.WriteFile(S("pw.txt"), (right + S("\r\nsecond line\r\n")).toUtf8());
    const QString wrongFile = home.WriteFile(S("wrong.txt"), "not-the-password\n");
    struct Case {
        const char* name;
        QStringList params;  // besides the connection without password=
        QString environment;  // QUILLMAR_PASSWORD, unset when empty
        int exitCode;
    };
    const Case cases[] = {
        {"environment", {}, right, 0},
        {"file, first line", {S("password_file=") + rightFile}, QString(), 0},
        {"the file wins over the environment", {S("password_file=") + rightFile}, S("not-the-password"), 0},
        {"password= wins over the file", {S("password=") + right, S("password_file=") + wrongFile}, QString(), 0},
        {"a wrong file", {S("password_file=") + wrongFile}, right, 1},
        {"none at all", {}, QString(), 1},
    };
    const QByteArray variable("QUILLMAR_PASSWORD");
    for (const Case& c : cases) {
        // An empty value unsets the variable rather than setting it empty. The "none at all" case
        // therefore really has no password source.
        if (c.environment.isEmpty())
            qunsetenv(variable.constData());
        else
            qputenv(variable.constData(), c.environment.toUtf8());
        QStringList params = ConnectionParams();
        // Drops the fixture's password= so only the case's own sources remain.
        params.removeLast();  // password=
        const test::TProcessResult result = test::RunQuillmar(
            home, params << c.params << S("sql=") + home.WriteFile(S("a.sql"), "select 1;") << S("logfile=run.log"));
        // Unset straight after the run so the value cannot reach later cases or tests.
        qunsetenv(variable.constData());
        const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
        EXPECT_EQ(result.ExitCode, c.exitCode) << c.name << "\n" << log.toStdString();
        // Whatever the source, the right password must never show in the log.
        EXPECT_FALSE(log.contains(right)) << c.name;
        // Deleted so that the next case reads only its own log and not an earlier one.
        QFile::remove(home.FilePath(S("run.log")));
    }
}

TEST_F(PostgresProcessTest, APasswordFileThatCannotBeReadFailsTheLogonNamingTheFile)
{
    QStringList params = ConnectionParams();
    params.removeLast();
    const QString missing = home.FilePath(S("no-such-password-file"));
    const test::TProcessResult result = test::RunQuillmar(
        home, params << S("password_file=") + missing << S("sql=") + home.WriteFile(S("a.sql"), "select 1;")
                     << S("logfile=run.log"));
    const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(log.contains(S("Cannot read the password file \"%1\"").arg(missing))) << log.toStdString();
}

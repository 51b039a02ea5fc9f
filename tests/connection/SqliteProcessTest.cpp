/*
 * Runs the real program as a separate process against a new SQLite file in a temporary home, then
 * reads that file back through the driver registry. Each test passes key=value arguments and names
 * a log file. The assertions then check the exit code where relevant, the log text and the rows
 * the script left in the people table.
 */
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "support/QtPrinting.h"
#include "support/ProcessRunner.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// The real program, unattended, with a home of its own.
class SqliteProcessTest : public ::testing::Test {
protected:
    // Runs the program with the given key=value arguments under this fixture's home and keeps only
    // the exit code of the result.
    int Run(const QStringList& args) { return test::RunQuillmar(home, args).ExitCode; }

    // Opens its own connection, chosen by the kind name, on the database file the process wrote,
    // and returns every name in id order so comparisons do not depend on storage order.
    QStringList Names(const QString& databaseFile)
    {
        auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
        connection->Params().Database = databaseFile;
        connection->Open();
        auto query = connection->CreateQuery();
        query->SetSQL(S("select name from people order by id"));
        QStringList names;
        // Eof is checked before the first read, so a table with no rows gives an empty list.
        for (query->Open(); !query->Eof(); query->Next())
            names << query->Value(0).AsString();
        return names;
    }

    test::TempDir home;
};

}  // namespace

TEST_F(SqliteProcessTest, DestSqlRunsOnTheSqliteDatabaseNamedOnTheCommandLine)
{
    const QString database = home.FilePath(S("target.db"));
    const QString script = home.WriteFile(S("setup.sql"), "create table people (id integer primary key, name text);\n"
                                                          "insert into people (name) values ('Ann');\n"
                                                          "insert into people (name) values ('Bob');\n");
    // The script is passed as dest_sql, and the log file lets the assertions below show what the
    // program did even when it fails.
    const int exitCode = Run({S("dbtype=SQLite"), S("database=") + database, S("dest_sql=") + script,
                              S("logfile=") + home.FilePath(S("run.log"))});
    const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
    // Each failed expectation prints the whole log, so the reason for a failure can be seen in the
    // test output.
    EXPECT_EQ(exitCode, 0) << log.toStdString();
    EXPECT_TRUE(log.contains(S("start execute sql."))) << log.toStdString();
    EXPECT_FALSE(log.contains(S("[error]"))) << log.toStdString();
    EXPECT_EQ(Names(database), (QStringList{S("Ann"), S("Bob")}));
}

TEST_F(SqliteProcessTest, AFailingScriptIsLoggedAndStopsAtTheFailure)
{
    const QString database = home.FilePath(S("target.db"));
    const QString script = home.WriteFile(S("bad.sql"), "create table people (id integer primary key, name text);\n"
                                                        "insert into missing values (1);\n"
                                                        "insert into people (name) values ('never');\n");
    // The kind is written in lower case and the script key is sql here. The exit code is not
    // checked, only the log and the data.
    Run({S("dbtype=sqlite"), S("database=") + database, S("sql=") + script, S("logfile=") + home.FilePath(S("run.log"))});
    const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
    // The second statement names a table that does not exist, so it fails and its own text appears
    // on the error line.
    EXPECT_TRUE(log.contains(S("[error]\texception: insert into missing values (1)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(S("end execute sql."))) << log.toStdString();
    // No rows means the insert after the failing statement never ran, and neither did any
    // statement after it.
    EXPECT_TRUE(Names(database).isEmpty());
}

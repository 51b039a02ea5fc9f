/*
 * Tests the database-object factory and its unified logon with SQLite. It covers creating each
 * kind by name and switching the kind from a dbtype parameter or a session section. It also covers
 * the wording of failures, running scripts, keeping the password out of log text, and the kind's
 * test query. Each test starts with a factory created for Oracle and a temporary folder for
 * database and session files.
 */
#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "connection/DBObjectFactory.h"
#include "connection/LogonOption.h"
#include "connection/SqliteDBLogonOption.h"
#include "connection/UniDBLogon.h"
#include "foundation/Exceptions.h"
#include "schema/DBDictionary.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::MessageOf;
using quillmar::test::S;

// Every test gets a new Oracle factory and a new temporary folder, so no logon state carries over.
class SqliteLogonTest : public ::testing::Test {
protected:
    // The factory the program starts with: Oracle, until a logon says otherwise.
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("Oracle"));
    test::TempDir dir;
};

}  // namespace

TEST_F(SqliteLogonTest, EveryKindIsCreatedByName)
{
    // Names are passed in lower case, and the canonical spelling is expected back, so lookup by
    // name ignores case.
    for (const char* kind : {"Oracle", "SQLite", "PostgreSQL"}) {
        const auto created = TDBObjectFactory::Create(S(kind).toLower());
        ASSERT_TRUE(created) << kind;
        EXPECT_EQ(created->DbType(), S(kind));
        EXPECT_EQ(created->Logon().LogonOption().GetDBType(), S(kind));
        EXPECT_EQ(created->Connection().ProviderName(), S(kind));
        // A factory that was just created has not logged on, and it reports no database info.
        EXPECT_FALSE(created->Logon().IsConnected());
        EXPECT_EQ(created->GetDbInfo(), QString());
    }
}

TEST_F(SqliteLogonTest, DbtypeParameterSwitchesTheKindAndLogsOn)
{
    const QString file = dir.FilePath(S("a.db"));
    ASSERT_EQ(factory->DbType(), S("Oracle"));
    // The parameter name is upper case and the database value has spaces around it; the
    // description still equals the bare path, and the unrelated logfile parameter does no harm.
    EXPECT_TRUE(factory->Logon().LogonFromParams({S("DBTYPE=sqlite"), S("database= ") + file + S(" "), S("logfile=x")}));
    EXPECT_EQ(factory->DbType(), S("SQLite"));
    EXPECT_TRUE(factory->Logon().IsConnected());
    EXPECT_EQ(factory->Logon().GetDescription(), file);
    EXPECT_TRUE(factory->GetDbInfo().startsWith(S("DB Type: SQLite\r\nVersion: 3."))) << factory->GetDbInfo().toStdString();
    // SQLite has no schemas, so the table list below is asked for with an empty schema.
    EXPECT_FALSE(factory->Dictionary().HasSchemas());

    factory->ScriptExecutor().ExecuteScript(S("create table t (id integer primary key, name varchar(20));\n"
                                              "insert into t (name) values ('x');"));
    EXPECT_EQ(factory->Dictionary().GetTables(QString()), QStringList{S("t")});
    factory->Logon().Disconnect();
    EXPECT_FALSE(factory->Logon().IsConnected());
    // The test expects CheckConnection to return true even after Disconnect.
    EXPECT_TRUE(factory->Logon().CheckConnection());
}

TEST_F(SqliteLogonTest, SessionSectionNamesTheKindAndTheFile)
{
    const QString file = dir.FilePath(S("b.db"));
    TSqliteDBLogonOption saved;
    saved.Database = file;
    const QString session = dir.FilePath(S("s.jif"));
    saved.SaveToFile(session, S("TargetDB"));
    EXPECT_TRUE(dir.ReadFile(S("s.jif")).contains("DBType=SQLite"));

    // The section was saved as "TargetDB" but is read as "targetdb", so section lookup ignores
    // case.
    EXPECT_TRUE(factory->Logon().LogonFromIni(session, S("targetdb")));
    EXPECT_EQ(factory->DbType(), S("SQLite"));
    EXPECT_EQ(factory->Connection().Params().Database, file);
    // In the command-line form, each value is quoted and preceded by a space.
    EXPECT_EQ(factory->Logon().LogonOption().GetCmdLineText(), S(" dbtype=\"SQLite\" database=\"") + file + S("\""));
}

TEST_F(SqliteLogonTest, FailuresNameTheRouteAndTheDatabase)
{
    // SQLite cannot create a file in a folder that does not exist; the message names the route
    // ("via cmd") and the path.
    const QString missingFolder = dir.FilePath(S("no/such/folder/c.db"));
    const QString message = MessageOf([&] { factory->Logon().LogonFromParams({S("dbtype=SQLite"), S("database=") + missingFolder}); });
    EXPECT_TRUE(message.startsWith(S("Can not via cmd login database ") + missingFolder + S(". "))) << message.toStdString();

    EXPECT_EQ(MessageOf([&] { factory->Logon().LogonFromParams({S("dbtype=mysql"), S("database=x")}); }),
              S("Unknown database kind: mysql"));

    // UseSSH is set but the section has no Port, so the SSH step fails; the message joins the
    // route, the database and the SSH reason.
    const QString session = dir.WriteFile(S("s.jif"), "[TargetDB]\r\nDBType=SQLite\r\nDatabase=x.db\r\nUseSSH=1\r\n");
    EXPECT_EQ(MessageOf([&] { factory->Logon().LogonFromIni(session, S("TargetDB")); }),
              S("Can not via ini login database x.db. At SSH connect: An SSH tunnel needs the port of the database server."));
}

TEST_F(SqliteLogonTest, WithoutDBTypeTheSectionIsOracle)
{
    // An absolute path: the test must not leave a database in its working folder.
    const QString session = dir.WriteFile(S("s.jif"), "[TargetDB]\r\nDBType=SQLite\r\nDatabase="
                                                          + dir.FilePath(S("x.db")).toUtf8()
                                                          + "\r\n[Old]\r\nUsername=scott\r\n");
    // The first section switches the factory to SQLite; the second has no DBType, so the logon
    // falls back to Oracle.
    ASSERT_TRUE(factory->Logon().LogonFromIni(session, S("TargetDB")));
    EXPECT_EQ(factory->DbType(), S("SQLite"));
    // No Oracle server can be reached here; what matters is the kind tried.
    const QString message = MessageOf([&] { factory->Logon().LogonFromIni(session, S("Old")); });
    // The Old section has no Database key, so the database name in the message is empty.
    EXPECT_TRUE(message.startsWith(S("Can not via ini login database . "))) << message.toStdString();
    EXPECT_EQ(factory->DbType(), S("Oracle"));
    EXPECT_FALSE(factory->Logon().IsConnected());
}

TEST_F(SqliteLogonTest, ScriptStopsAtTheFirstFailingStatement)
{
    // The statements run in order: the first creates table a, the second fails, and the third is
    // never run.
    ASSERT_TRUE(factory->Logon().LogonFromParams({S("dbtype=SQLite"), S("database=") + dir.FilePath(S("d.db"))}));
    const QString message = MessageOf([&] {
        factory->ScriptExecutor().ExecuteScript(S("create table a (x int);\ninsert into nowhere values (1);\ncreate table b (x int);"));
    });
    EXPECT_TRUE(message.contains(S("no such table: nowhere"))) << message.toStdString();
    // The message starts with the statement that failed, followed by the SQLite error.
    EXPECT_TRUE(message.startsWith(S("insert into nowhere"))) << message.toStdString();
    // Table a remains, so the statements that ran before the failure are kept.
    EXPECT_EQ(factory->Dictionary().GetTables(QString()), QStringList{S("a")});
}

TEST_F(SqliteLogonTest, LogTextNeverHoldsThePassword)
{
    // SQLite accepts a password parameter here; the checks below make sure it does not appear in
    // any text meant for output.
    ASSERT_TRUE(factory->Logon().LogonFromParams({S("dbtype=SQLite"), S("database=") + dir.FilePath(S("e.db")),
                                                  S("password=hunter2")}));
    EXPECT_FALSE(factory->Logon().LogonOption().GetLogText().contains(S("hunter2")));
    EXPECT_FALSE(factory->Logon().GetDescription().contains(S("hunter2")));
}

// Opening a SQLite file reads nothing yet; only a statement finds out that
// the file is no database, so the logon runs the kind's test query.
TEST_F(SqliteLogonTest, AFileThatIsNoDatabaseFailsTheTestQuery)
{
    // Twenty copies of a 51-byte line make 1020 bytes, more than SQLite's 100-byte file header, so
    // the file is read as a database and rejected.
    const QString file = dir.WriteFile(S("notes.db"), QByteArray("just some text, long enough to be read as a header\n").repeated(20));
    // The casts reach SetDbType and LogonWithSettings on the concrete logon; they throw
    // std::bad_cast if the factory holds another type.
    auto& logon = dynamic_cast<TUniDBLogon&>(factory->Logon());
    logon.SetDbType(S("SQLite"));
    // The option is fetched after SetDbType, so the cast finds a SQLite option.
    dynamic_cast<TSqliteDBLogonOption&>(logon.LogonOption()).Database = file;

    const QString message = MessageOf([&] { logon.LogonWithSettings(); });
    EXPECT_TRUE(message.contains(S("not a database"))) << message.toStdString();
    EXPECT_FALSE(logon.IsConnected());

    // Opening the same file directly succeeds, because it reads nothing yet; only the test query
    // inside CheckConnection finds that the file is no database.
    logon.Connection().Params().Database = file;
    logon.Connection().Open();
    EXPECT_FALSE(logon.CheckConnection());
}

TEST_F(SqliteLogonTest, LogonWithSettingsConnectsAndChecks)
{
    auto& logon = dynamic_cast<TUniDBLogon&>(factory->Logon());
    logon.SetDbType(S("SQLite"));
    // c.db does not exist yet; logging on with it still succeeds, and the test query passes.
    dynamic_cast<TSqliteDBLogonOption&>(logon.LogonOption()).Database = dir.FilePath(S("c.db"));
    logon.LogonWithSettings();
    EXPECT_TRUE(logon.IsConnected());
    EXPECT_TRUE(logon.CheckConnection());
}

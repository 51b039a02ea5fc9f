/*
 * Logs on to the running PostgreSQL test server through a factory first created for Oracle, and
 * checks that both command-line parameters and a saved session section turn it into a PostgreSQL
 * logon. SetUp reads the server's settings and fails the test when there are none. Params turns
 * those settings back into logon parameters, with the password swapped for the one a test chooses,
 * so one fixture covers both right and wrong passwords. Each test gets its own factory and
 * temporary directory.
 */
#include "access/DbConnection.h"
#include "connection/PostgresDBLogonOption.h"
#include "foundation/Exceptions.h"
#include "schema/DBDictionary.h"
#include "connection/DBObjectFactory.h"
#include "support/QtPrinting.h"
#include "support/PostgresTestServer.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// The test server's settings as command-line parameters.
class PostgresLogonTest : public ::testing::Test {
protected:
    // An empty server name means no test server was announced. The assertion fails the test rather
    // than skipping it, so a run outside ctest does not pass silently.
    void SetUp() override
    {
        server = test::PostgresTestParams();
        ASSERT_FALSE(server.Server.isEmpty()) << "The PostgreSQL test server is not running; run these tests through ctest, "
                                          "whose \"postgres\" fixture starts it.";
    }

    // Works on a copy of the fixture's settings, so `server.Password` keeps the real password for
    // later checks.
    QStringList Params(const QString& password) const
    {
        TDbConnectParams params = server;
        params.Password = password;
        return test::PostgresLogonParams(params);
    }

    TDbConnectParams server;
    // The factory starts as an Oracle one. The tests expect `DbType` to read PostgreSQL after
    // logon, so the logon itself decides the database type.
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("Oracle"));
    test::TempDir dir;
};

}  // namespace

TEST_F(PostgresLogonTest, LogonFromParamsReachesTheServer)
{
    ASSERT_TRUE(factory->Logon().LogonFromParams(Params(server.Password)));
    EXPECT_EQ(factory->DbType(), S("PostgreSQL"));
    // The description has the form user@server:port:database. For example, user "u", server "h",
    // port 5432 and database "db" give "u@h:5432:db".
    EXPECT_EQ(factory->Logon().GetDescription(),
              QStringLiteral("%1@%2:%3:%4")
                  .arg(server.Username, server.Server, QString::number(server.Port),
                       server.Database));
    // Only the start is fixed, with its \r\n break, because the version text that follows comes
    // from the server.
    EXPECT_TRUE(factory->GetDbInfo().startsWith(S("DB Type: PostgreSQL\r\nVersion: "))) << factory->GetDbInfo().toStdString();
    EXPECT_TRUE(factory->Dictionary().HasSchemas());
    EXPECT_EQ(factory->Dictionary().GetCurrentSchema(), S("public"));
}

TEST_F(PostgresLogonTest, AWrongPasswordFailsWithTheServersMessage)
{
    try {
        // A wrong password must throw. Reaching FAIL means the logon returned instead.
        factory->Logon().LogonFromParams(Params(S("not-the-password")));
        FAIL() << "logged on with a wrong password";
    } catch (const Exception& e) {
        // The message is the logon's own prefix followed by the server's text. The checks require
        // the server's reason to be present and the tried password to be absent.
        const QString prefix = S("Can not via cmd login database ") + server.Database + S(". ");
        EXPECT_TRUE(e.Message().startsWith(prefix)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(S("password authentication failed"))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(S("not-the-password")));
    }
    // After a failed logon, no connection may be left behind.
    EXPECT_FALSE(factory->Logon().IsConnected());
}

TEST_F(PostgresLogonTest, LogonFromASessionSectionWithAProtectedPassword)
{
    TPostgresDBLogonOption option;
    option.Server = server.Server;
    option.Port = QString::number(server.Port);
    option.Database = server.Database;
    option.Username = server.Username;
    option.Password = server.Password;
    const QString session = dir.FilePath(S("s.jif"));
    // Writes the option as the "TargetDB" section of the session file. The checks that follow
    // expect the stored password to differ from the plain one kept in the option.
    option.SaveToFile(session, S("TargetDB"));
    // The file check below only means something when there is a non-empty password to look for.
    ASSERT_FALSE(option.Password.isEmpty());
    EXPECT_FALSE(dir.ReadFile(S("s.jif")).contains(option.Password.toUtf8()));

    // Reads the same section back, so the logon succeeds only if the protected password is turned
    // back into the real one.
    ASSERT_TRUE(factory->Logon().LogonFromIni(session, S("TargetDB")));
    EXPECT_EQ(factory->DbType(), S("PostgreSQL"));
    // Creating and filling a temporary table proves the session works. CheckConnection afterwards
    // shows it is still usable.
    factory->ScriptExecutor().ExecuteScript(S("create temporary table probe (x int); insert into probe values (1);"));
    EXPECT_TRUE(factory->Logon().CheckConnection());
}

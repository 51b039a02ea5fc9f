#include "access/DbConnection.h"
#include "connection/PostgresDBLogonOption.h"
#include "foundation/Exceptions.h"
#include "schema/DBDictionary.h"
#include "connection/DBObjectFactory.h"
#include "kinds/DatabaseKinds.h"
#include "support/QtPrinting.h"
#include "support/ServiceEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// The test server's settings as command-line parameters.
class PostgresLogonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDatabaseKinds();
        server = test::ReadServiceEnv(S("postgres"));
        ASSERT_FALSE(server.IsEmpty()) << "The PostgreSQL test server is not running; run these tests through ctest, "
                                          "whose \"postgres\" fixture starts it.";
    }

    QString Setting(const char* name) const { return server.Value(S(name)); }
    QStringList Params(const QString& password) const
    {
        return {S("dbtype=PostgreSQL"), S("server=") + Setting("QUILLMAR_PG_HOST"), S("port=") + Setting("QUILLMAR_PG_PORT"),
                S("database=") + Setting("QUILLMAR_PG_DATABASE"), S("username=") + Setting("QUILLMAR_PG_USER"),
                S("password=") + password};
    }

    TNameValueList server;
    std::unique_ptr<TDBObjectFactory> factory = (RegisterDatabaseKinds(), TDBObjectFactory::Create(S("Oracle")));
    test::TempDir dir;
};

}  // namespace

TEST_F(PostgresLogonTest, LogonFromParamsReachesTheServer)
{
    ASSERT_TRUE(factory->Logon().LogonFromParams(Params(Setting("QUILLMAR_PG_PASSWORD"))));
    EXPECT_EQ(factory->DbType(), S("PostgreSQL"));
    EXPECT_EQ(factory->Logon().GetDescription(),
              QStringLiteral("%1@%2:%3:%4")
                  .arg(Setting("QUILLMAR_PG_USER"), Setting("QUILLMAR_PG_HOST"), Setting("QUILLMAR_PG_PORT"),
                       Setting("QUILLMAR_PG_DATABASE")));
    EXPECT_TRUE(factory->GetDbInfo().startsWith(S("DB Type: PostgreSQL\r\nVersion: "))) << factory->GetDbInfo().toStdString();
    EXPECT_TRUE(factory->Dictionary().HasSchemas());
    EXPECT_EQ(factory->Dictionary().GetCurrentSchema(), S("public"));
}

TEST_F(PostgresLogonTest, AWrongPasswordFailsWithTheServersMessage)
{
    try {
        factory->Logon().LogonFromParams(Params(S("not-the-password")));
        FAIL() << "logged on with a wrong password";
    } catch (const Exception& e) {
        const QString prefix = S("Can not via cmd login database ") + Setting("QUILLMAR_PG_DATABASE") + S(". ");
        EXPECT_TRUE(e.Message().startsWith(prefix)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(S("password authentication failed"))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(S("not-the-password")));
    }
    EXPECT_FALSE(factory->Logon().IsConnected());
}

TEST_F(PostgresLogonTest, LogonFromASessionSectionWithAProtectedPassword)
{
    TPostgresDBLogonOption option;
    option.Server = Setting("QUILLMAR_PG_HOST");
    option.Port = Setting("QUILLMAR_PG_PORT");
    option.Database = Setting("QUILLMAR_PG_DATABASE");
    option.Username = Setting("QUILLMAR_PG_USER");
    option.Password = Setting("QUILLMAR_PG_PASSWORD");
    const QString session = dir.FilePath(S("s.jif"));
    option.SaveToFile(session, S("TargetDB"));
    ASSERT_FALSE(option.Password.isEmpty());
    EXPECT_FALSE(dir.ReadFile(S("s.jif")).contains(option.Password.toUtf8()));

    ASSERT_TRUE(factory->Logon().LogonFromIni(session, S("TargetDB")));
    EXPECT_EQ(factory->DbType(), S("PostgreSQL"));
    factory->ScriptExecutor().ExecuteScript(S("create temporary table probe (x int); insert into probe values (1);"));
    EXPECT_TRUE(factory->Logon().CheckConnection());
}

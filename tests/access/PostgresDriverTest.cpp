#include "PostgresTestServer.h"

#include "access/DbErrors.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

QString ConnectFailure(const TDbConnectParams& params)
{
    TPostgresConnection connection;
    connection.Params() = params;
    try {
        connection.Open();
    } catch (const EDatabaseError& error) {
        EXPECT_FALSE(connection.Connected());
        return error.Message();
    }
    ADD_FAILURE() << "connected with " << params.Username.toStdString() << "@" << params.Port;
    return {};
}

TEST(PostgresDriver, ReportsTheServerVersion)
{
    const auto connection = ConnectToNewPostgresDatabase();
    EXPECT_TRUE(connection->ServerVersion().startsWith(QStringLiteral("15."))) << connection->ServerVersion().toStdString();
    EXPECT_EQ(connection->ProviderName(), QStringLiteral("PostgreSQL"));
}

TEST(PostgresDriver, WrongPasswordFailsWithTheServersMessage)
{
    TDbConnectParams params;
    ASSERT_TRUE(LoadPostgresTestSettings(params));
    params.Password += QStringLiteral("x");
    const QString message = ConnectFailure(params);
    EXPECT_TRUE(message.contains(QStringLiteral("password authentication failed for user \"quillmar\""))) << message.toStdString();
    EXPECT_FALSE(message.contains(params.Password)) << "the password must not reach the message";
}

TEST(PostgresDriver, ClosedPortFailsNamingTheAddress)
{
    TDbConnectParams params;
    ASSERT_TRUE(LoadPostgresTestSettings(params));
    // Nothing listens on port 1 of the loopback address.
    params.Port = 1;
    const QString message = ConnectFailure(params);
    EXPECT_TRUE(message.contains(QStringLiteral("127.0.0.1"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("refused"))) << message.toStdString();
}

TEST(PostgresDriver, UnknownDatabaseFails)
{
    TDbConnectParams params;
    ASSERT_TRUE(LoadPostgresTestSettings(params));
    params.Database = QStringLiteral("no_such_database");
    const QString message = ConnectFailure(params);
    EXPECT_TRUE(message.contains(QStringLiteral("\"no_such_database\" does not exist"))) << message.toStdString();
}

TEST(PostgresDriver, MetaDataFollowsTheSchemaRestriction)
{
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection)
        .Execute(QStringLiteral("create schema sales; create table sales.orders (id integer primary key);"
                                "create table public.orders (id integer, note text)"));
    const auto meta = connection->CreateMetaData();
    const QList<TMetaColumn> inSales = meta->GetColumns({QStringLiteral("sales"), QStringLiteral("orders"), QString()});
    ASSERT_EQ(inSales.size(), 1);
    EXPECT_EQ(inSales[0].Schema, QStringLiteral("sales"));
    EXPECT_FALSE(inSales[0].Nullable);
    // No schema: the current one (public).
    EXPECT_EQ(meta->GetColumns({QString(), QStringLiteral("orders"), QString()}).size(), 2);
    EXPECT_EQ(meta->GetIndexes({QStringLiteral("sales"), QString(), QString()}).size(), 1);
    EXPECT_TRUE(meta->GetIndexes({QString(), QStringLiteral("orders"), QString()}).isEmpty());
}

TEST(PostgresDriver, ServerInfersParameterTypesFromTheirPlace)
{
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection).Execute(QStringLiteral("create table typed (d date, n numeric(12,4), j jsonb)"));
    const auto query = connection->CreateQuery();
    // Texts go where dates, numbers and JSON are expected, as the writers bind them.
    query->SetSQL(QStringLiteral("insert into typed (d, n, j) values (:d, :n, :j)"));
    query->ParamByName(QStringLiteral("d")).SetValue(TDbValue::FromString(QStringLiteral("2024-03-05")));
    query->ParamByName(QStringLiteral("n")).SetValue(TDbValue::FromString(QStringLiteral("12345678.1234")));
    query->ParamByName(QStringLiteral("j")).SetValue(TDbValue::FromString(QStringLiteral("{\"a\": 1}")));
    query->Execute();
    query->SetSQL(QStringLiteral("select d, n, j from typed"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsDateTime().date(), QDate(2024, 3, 5));
    // numeric keeps its digits exactly.
    EXPECT_EQ(query->Value(1).AsString(), QStringLiteral("12345678.1234"));
    EXPECT_EQ(query->Value(2).AsString(), QStringLiteral("{\"a\": 1}"));
}

}  // namespace
}  // namespace quillmar::test

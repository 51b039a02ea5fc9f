#include "access/DbErrors.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "access/postgres/PostgresConnection.h"
#include "support/PostgresTestServer.h"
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

// The server's message of a failing statement, or empty when it ran.
QString FailureOf(TDbQuery& query)
{
    try {
        query.Execute();
    } catch (const EDbStatementError& error) {
        return error.ServerMessage();
    }
    return {};
}

// Inside a transaction each statement goes out together with its savepoint
// and release; it must fail, succeed and return rows just as it does alone.
TEST(PostgresDriver, StatementsInATransactionActAsTheyDoAlone)
{
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection).Execute(QStringLiteral("create table keyed (id integer primary key, name text not null)"));
    const auto prepared = connection->CreateQuery();
    prepared->SetSQL(QStringLiteral("insert into keyed (id, name) values (:id, :name)"));
    prepared->Prepare();
    const auto unprepared = connection->CreateQuery();
    unprepared->SetSQL(QStringLiteral("insert into keyed (id, name) values (:id, :name)"));
    const auto bind = [](TDbQuery& query, qint64 id, const char* name) {
        query.ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(id));
        query.ParamByName(QStringLiteral("name"))
            .SetValue(name ? TDbValue::FromString(QString::fromUtf8(name)) : TDbValue::Null(TFieldType::ftString));
    };

    bind(*prepared, 1, "alone");
    ASSERT_EQ(FailureOf(*prepared), QString());
    const QString duplicateAlone = FailureOf(*prepared);
    bind(*unprepared, 2, nullptr);
    const QString nullAlone = FailureOf(*unprepared);
    ASSERT_TRUE(duplicateAlone.contains(QStringLiteral("duplicate key"))) << duplicateAlone.toStdString();
    ASSERT_TRUE(nullAlone.contains(QStringLiteral("null value"))) << nullAlone.toStdString();

    connection->StartTransaction();
    for (TDbQuery* query : {prepared.get(), unprepared.get()}) {
        bind(*query, 1, "again");
        EXPECT_EQ(FailureOf(*query), duplicateAlone);
        bind(*query, 2, nullptr);
        EXPECT_EQ(FailureOf(*query), nullAlone);
    }
    bind(*prepared, 3, "after failures");
    EXPECT_EQ(FailureOf(*prepared), QString());
    bind(*unprepared, 4, "unprepared");
    EXPECT_EQ(FailureOf(*unprepared), QString());
    EXPECT_TRUE(connection->InTransaction());

    const auto select = connection->CreateQuery();
    select->SetSQL(QStringLiteral("select id, name from keyed where id > :low order by id"));
    select->ParamByName(QStringLiteral("low")).SetValue(TDbValue::FromInteger(1));
    select->Open();
    QStringList rows;
    for (; !select->Eof(); select->Next())
        rows << select->Value(0).AsString() + QLatin1Char('=') + select->Value(1).AsString();
    select->Close();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("3=after failures"), QStringLiteral("4=unprepared")}));
    connection->Commit();

    const auto count = connection->CreateQuery();
    count->SetSQL(QStringLiteral("select count(*) from keyed"));
    count->Open();
    EXPECT_EQ(count->Value(0).AsInteger(), 3);
}

}  // namespace
}  // namespace quillmar::test

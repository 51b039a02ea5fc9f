#include "DictionaryContractTests.h"

#include "access/DbDriverRegistry.h"
#include "schema/PostgresDBDictionary.h"
#include "support/QtPrinting.h"
#include "support/ServiceEnv.h"

#include <QUuid>

using namespace quillmar;

namespace {

// An open connection to a new database of the test server, so tests in
// parallel processes do not meet.
std::unique_ptr<TDbConnection> ConnectToNewDatabase()
{
    const TNameValueList settings = test::ReadServiceEnv(QStringLiteral("postgres"));
    if (settings.IsEmpty())
        throw std::runtime_error("The PostgreSQL test server is not running; run these tests through ctest.");
    auto connection = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("PostgreSQL"));
    TDbConnectParams& params = connection->Params();
    params.Server = settings.Value(QStringLiteral("QUILLMAR_PG_HOST"));
    params.Port = settings.Value(QStringLiteral("QUILLMAR_PG_PORT")).toInt();
    params.Username = settings.Value(QStringLiteral("QUILLMAR_PG_USER"));
    params.Password = settings.Value(QStringLiteral("QUILLMAR_PG_PASSWORD"));
    params.Database = settings.Value(QStringLiteral("QUILLMAR_PG_DATABASE"));
    connection->Open();
    const QString name = QStringLiteral("qd_") + QUuid::createUuid().toString(QUuid::Id128);
    const auto create = connection->CreateQuery();
    create->SetSQL(QStringLiteral("create database ") + name);
    create->Execute();
    connection->Close();
    params.Database = name;
    connection->Open();
    return connection;
}

test::DictionaryUnderTest MakePostgresDictionary()
{
    test::DictionaryUnderTest db;
    db.Connection = ConnectToNewDatabase();
    db.Dictionary = std::make_unique<TPostgresDBDictionary>();
    db.Dictionary->SetConnection(*db.Connection);
    db.Schema = QStringLiteral("public");
    return db;
}

}  // namespace

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Postgres, DictionaryContractTest, ::testing::Values(DictionaryMaker(MakePostgresDictionary)),
                         [](const auto&) { return std::string("Server"); });
}  // namespace quillmar::test

TEST(PostgresDictionaryTest, SchemasAndTheCurrentOne)
{
    test::DictionaryUnderTest db = MakePostgresDictionary();
    const auto run = db.Connection->CreateQuery();
    run->SetSQL(QStringLiteral("create schema sales"));
    run->Execute();
    EXPECT_TRUE(db.Dictionary->HasSchemas());
    const QStringList schemas = db.Dictionary->GetSchemas();
    EXPECT_TRUE(schemas.contains(QStringLiteral("public")));
    EXPECT_TRUE(schemas.contains(QStringLiteral("sales")));
    EXPECT_FALSE(schemas.contains(QStringLiteral("information_schema")));
    EXPECT_EQ(db.Dictionary->GetCurrentSchema(), QStringLiteral("public"));

    run->SetSQL(QStringLiteral("create table sales.t (id int primary key)"));
    run->Execute();
    EXPECT_EQ(db.Dictionary->GetTables(QStringLiteral("sales")), QStringList{QStringLiteral("t")});
    EXPECT_TRUE(db.Dictionary->GetTables(QStringLiteral("public")).isEmpty());
    EXPECT_EQ(db.Dictionary->GetTableInfo(QStringLiteral("sales"), QStringLiteral("t"))->PrimaryKeys.Names(),
              QStringList{QStringLiteral("id")});
}

/*
 * Runs the dictionary contract on PostgreSQL and adds a test of schema support. A new sales schema
 * must be listed alongside public, but information_schema must not. Public must be the current
 * schema, and tables and keys must be looked up per schema.
 */
#include "DictionaryContractTests.h"

#include "support/QtPrinting.h"

using namespace quillmar;

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Postgres, DictionaryContractTest, ::testing::Values(DictionaryMaker(MakePostgresDictionary)),
                         [](const auto&) { return std::string("Server"); });
}  // namespace quillmar::test

TEST(PostgresDictionaryTest, SchemasAndTheCurrentOne)
{
    // The dictionary is made directly, without the contract fixture.
    test::DictionaryUnderTest db = test::MakePostgresDictionary();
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
    // A table made in sales must not appear in public.
    EXPECT_TRUE(db.Dictionary->GetTables(QStringLiteral("public")).isEmpty());
    EXPECT_EQ(db.Dictionary->GetTableInfo(QStringLiteral("sales"), QStringLiteral("t"))->PrimaryKeys.Names(),
              QStringList{QStringLiteral("id")});
}

#include "DictionaryContractTests.h"

#include "access/DbDriverRegistry.h"
#include "schema/SqliteDBDictionary.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

using namespace quillmar;

namespace {

test::DictionaryUnderTest MakeSqliteDictionary()
{
    static test::TempDir dir;
    static int count = 0;
    test::DictionaryUnderTest db;
    db.Connection = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
    db.Connection->Params().Database = dir.FilePath(QStringLiteral("dict%1.db").arg(++count));
    db.Connection->Open();
    db.Dictionary = std::make_unique<TSqliteDBDictionary>();
    db.Dictionary->SetConnection(*db.Connection);
    return db;
}

}  // namespace

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Sqlite, DictionaryContractTest, ::testing::Values(DictionaryMaker(MakeSqliteDictionary)),
                         [](const auto&) { return std::string("File"); });
}  // namespace quillmar::test

TEST(SqliteDictionaryTest, NoSchemas)
{
    test::DictionaryUnderTest db = MakeSqliteDictionary();
    EXPECT_FALSE(db.Dictionary->HasSchemas());
    EXPECT_TRUE(db.Dictionary->GetSchemas().isEmpty());
    EXPECT_EQ(db.Dictionary->GetCurrentSchema(), QString());
    EXPECT_EQ(db.Dictionary->GetConnectionDescription(), db.Connection->Params().Database);
}

/*
 * Runs the shared dictionary contract on a file database, shown under the name File. It adds one
 * check of a fresh database that has no schemas.
 */
#include "DictionaryContractTests.h"

#include "support/QtPrinting.h"

using namespace quillmar;

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Sqlite, DictionaryContractTest, ::testing::Values(DictionaryMaker(MakeSqliteDictionary)),
                         [](const auto&) { return std::string("File"); });
}  // namespace quillmar::test

TEST(SqliteDictionaryTest, NoSchemas)
{
    test::DictionaryUnderTest db = test::MakeSqliteDictionary();
    EXPECT_FALSE(db.Dictionary->HasSchemas());
    EXPECT_TRUE(db.Dictionary->GetSchemas().isEmpty());
    EXPECT_EQ(db.Dictionary->GetCurrentSchema(), QString());
    // The description is the Database parameter of the connection.
    EXPECT_EQ(db.Dictionary->GetConnectionDescription(), db.Connection->Params().Database);
}

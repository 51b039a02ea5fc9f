#include "TableCreatorContract.h"

#include "schema/PostgresDBDictionary.h"
#include "support/PostgresTestServer.h"

using namespace quillmar;

namespace {

test::DictionaryUnderTest MakePostgresDatabase()
{
    test::DictionaryUnderTest db;
    db.Connection = test::ConnectToNewPostgresDatabase();
    db.Dictionary = std::make_unique<TPostgresDBDictionary>();
    db.Dictionary->SetConnection(*db.Connection);
    db.Schema = QStringLiteral("public");
    return db;
}

}  // namespace

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Postgres, TableCreatorContractTest,
                         ::testing::Values(CreatorKind{QStringLiteral("PostgreSQL"), MakePostgresDatabase}),
                         [](const auto&) { return std::string("Server"); });
}  // namespace quillmar::test

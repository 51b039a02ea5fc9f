#include "TableCreatorContract.h"

#include "access/DbDriverRegistry.h"
#include "schema/SqliteDBDictionary.h"
#include "support/TempDir.h"

using namespace quillmar;

namespace {

test::DictionaryUnderTest MakeSqliteFile()
{
    static test::TempDir dir;
    static int count = 0;
    test::DictionaryUnderTest db;
    db.Connection = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
    db.Connection->Params().Database = dir.FilePath(QStringLiteral("create%1.db").arg(++count));
    db.Connection->Open();
    db.Dictionary = std::make_unique<TSqliteDBDictionary>();
    db.Dictionary->SetConnection(*db.Connection);
    return db;
}

}  // namespace

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Sqlite, TableCreatorContractTest,
                         ::testing::Values(CreatorKind{QStringLiteral("SQLite"), MakeSqliteFile}),
                         [](const auto&) { return std::string("File"); });
}  // namespace quillmar::test

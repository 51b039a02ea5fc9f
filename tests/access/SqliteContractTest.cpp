#include "DriverContract.h"

#include "access/sqlite/SqliteConnection.h"
#include "support/TempDir.h"

namespace quillmar::test {

namespace {

// Each call gets a database file of its own in the process's temporary folder.
std::unique_ptr<TDbConnection> ConnectToNewSqliteFile()
{
    static TempDir folder;
    static int files = 0;
    auto connection = std::make_unique<TSqliteConnection>();
    connection->Params().Database = folder.FilePath(QStringLiteral("contract%1.db").arg(++files));
    connection->Open();
    return connection;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sqlite, DriverContract,
                         ::testing::Values(TDriverUnderTest{"SQLite", &ConnectToNewSqliteFile, QStringLiteral("blob")}),
                         [](const auto& testCase) { return testCase.param.Name; });

}  // namespace quillmar::test

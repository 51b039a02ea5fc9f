/*
 * Runs the shared ValueBinding suite on SQLite, where each OpenSqlite call opens its own new
 * database file.
 */
#include "ValueBindingTest.h"

#include "access/DbDriverRegistry.h"
#include "support/TempDir.h"

namespace quillmar::test {
namespace {

std::unique_ptr<TDbConnection> OpenSqlite()
{
    // The directory lives for the whole program and the counter grows on each call, so the files
    // are values1.db, values2.db and so on, and each call starts on an empty database.
    static const TempDir dir;
    static int count = 0;
    std::unique_ptr<TDbConnection> connection = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
    connection->Params().Database = dir.FilePath(QStringLiteral("values%1.db").arg(++count));
    connection->Open();
    return connection;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ValueBinding, ::testing::Values(TDatabaseKind{"SQLite", &OpenSqlite}), KindName);

}  // namespace
}  // namespace quillmar::test

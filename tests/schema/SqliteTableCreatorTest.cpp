/*
 * Runs the shared table creator contract on the SQLite kind, whose one instance is named File.
 */
#include "TableCreatorContract.h"

using namespace quillmar;

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Sqlite, TableCreatorContractTest,
                         ::testing::Values(CreatorKind{QStringLiteral("SQLite"), MakeSqliteDictionary}),
                         [](const auto&) { return std::string("File"); });
}  // namespace quillmar::test

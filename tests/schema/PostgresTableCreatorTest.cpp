/*
 * Runs the shared table-creator contract on the PostgreSQL server, under the test name Server.
 */
#include "TableCreatorContract.h"

namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Postgres, TableCreatorContractTest,
                         ::testing::Values(CreatorKind{QStringLiteral("PostgreSQL"), MakePostgresDictionary}),
                         [](const auto&) { return std::string("Server"); });
}  // namespace quillmar::test

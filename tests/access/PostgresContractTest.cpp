/*
 * Runs the shared driver contract suite on PostgreSQL; each case connects to a new database, is
 * named PostgreSQL and is given the type name bytea.
 */
#include "DriverContract.h"

#include "support/PostgresTestServer.h"

namespace quillmar::test {

INSTANTIATE_TEST_SUITE_P(Postgres, DriverContract,
                         ::testing::Values(TDriverUnderTest{"PostgreSQL", &ConnectToNewPostgresDatabase,
                                                            QStringLiteral("bytea")}),
                         [](const auto& testCase) { return testCase.param.Name; });

}  // namespace quillmar::test

/*
 * Runs the shared ValueBinding tests on a new PostgreSQL database, each instance named by its
 * kind.
 */
#include "ValueBindingTest.h"

#include "support/PostgresTestServer.h"

namespace quillmar::test {
namespace {

INSTANTIATE_TEST_SUITE_P(Postgres, ValueBinding,
                         ::testing::Values(TDatabaseKind{"PostgreSQL", &ConnectToNewPostgresDatabase}), KindName);

}  // namespace
}  // namespace quillmar::test

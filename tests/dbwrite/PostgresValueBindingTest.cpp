#include "ValueBindingTest.h"

#include "access/PostgresTestServer.h"

namespace quillmar::test {
namespace {

INSTANTIATE_TEST_SUITE_P(Postgres, ValueBinding,
                         ::testing::Values(TDatabaseKind{"PostgreSQL", &ConnectToNewPostgresDatabase}), KindName);

}  // namespace
}  // namespace quillmar::test

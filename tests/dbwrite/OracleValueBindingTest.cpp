#include "ValueBindingTest.h"

#include "support/OracleTestServer.h"

namespace quillmar::test {
namespace {

// On the database that QUILLMAR_TEST_ORACLE names; each test skips without it.
INSTANTIATE_TEST_SUITE_P(Oracle, ValueBinding, ::testing::Values(TDatabaseKind{"Oracle", &ConnectToNewOracleSchema}),
                         KindName);

}  // namespace
}  // namespace quillmar::test

/*
 * Runs the shared driver contract suite on Oracle; each case connects to a new schema and is given
 * the type name blob.
 */
#include "DriverContract.h"

#include "support/OracleTestServer.h"

namespace quillmar::test {

INSTANTIATE_TEST_SUITE_P(Oracle, DriverContract,
                         ::testing::Values(TDriverUnderTest{"Oracle", &ConnectToNewOracleSchema, QStringLiteral("blob")}),
                         [](const auto& testCase) { return testCase.param.Name; });

}  // namespace quillmar::test

#include "DictionaryContractTests.h"
#include "TableCreatorContract.h"

// The dictionary and table-creator contracts on the Oracle database that
// QUILLMAR_TEST_ORACLE names; each test skips without it.
namespace quillmar::test {
INSTANTIATE_TEST_SUITE_P(Oracle, DictionaryContractTest, ::testing::Values(DictionaryMaker(MakeOracleDictionary)),
                         [](const auto&) { return std::string("Server"); });
INSTANTIATE_TEST_SUITE_P(Oracle, TableCreatorContractTest,
                         ::testing::Values(CreatorKind{QStringLiteral("Oracle"), MakeOracleDictionary}),
                         [](const auto&) { return std::string("Server"); });
}  // namespace quillmar::test

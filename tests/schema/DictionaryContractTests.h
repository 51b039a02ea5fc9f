/*
 * Parameterised fixture for the dictionary contract; each parameter makes the database under test.
 */
#pragma once

#include "DictionaryContract.h"
#include "access/DbQuery.h"

#include <gtest/gtest.h>

namespace quillmar::test {

class DictionaryContractTest : public ::testing::TestWithParam<DictionaryMaker> {
protected:
    void SetUp() override;

    DictionaryUnderTest db;
};

}  // namespace quillmar::test

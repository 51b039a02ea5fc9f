#pragma once

#include "DictionaryContract.h"

#include <QString>

#include <gtest/gtest.h>

namespace quillmar::test {

// A database kind whose table creator runs its statements on a real
// database, read back through that kind's dictionary.
struct CreatorKind {
    QString Kind;  // "SQLite", "PostgreSQL"
    DictionaryMaker Maker;
};

class TableCreatorContractTest : public ::testing::TestWithParam<CreatorKind> {};

}  // namespace quillmar::test

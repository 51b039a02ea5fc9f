#pragma once

#include "DictionaryContract.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace quillmar::test {

// A database kind whose table creator runs its statements on a real
// database, read back through that kind's dictionary.
struct CreatorKind {
    QString Kind;  // "SQLite", "PostgreSQL", "Oracle"
    DictionaryMaker Maker;
};

// Test names show the kind, not the parameter's bytes.
inline void PrintTo(const CreatorKind& kind, std::ostream* os)
{
    *os << kind.Kind.toStdString();
}

class TableCreatorContractTest : public ::testing::TestWithParam<CreatorKind> {
protected:
    // A kind whose database is not at hand skips the test here.
    void SetUp() override { FDatabase = GetParam().Maker(); }

    DictionaryUnderTest FDatabase;
};

}  // namespace quillmar::test

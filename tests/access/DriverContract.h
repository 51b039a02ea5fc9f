#pragma once

#include "access/DbConnection.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace quillmar::test {

// One database kind as the shared driver tests see it: how to reach a
// fresh, empty database and the few type names that differ.
struct TDriverUnderTest {
    std::string Name;  // for the test names
    // An open connection to an empty database (or schema) of its own.
    std::function<std::unique_ptr<TDbConnection>()> Connect;
    QString BlobType;  // "blob", "bytea"
};

// Test names and failure reports name the kind instead of dumping bytes.
inline void PrintTo(const TDriverUnderTest& driver, std::ostream* os)
{
    *os << driver.Name;
}

// Behaviour every driver must show the same way. Instantiated once per
// kind: SQLite in the unit tests, PostgreSQL and Oracle in the integration
// tests. A kind whose database is not at hand skips in Connect.
class DriverContract : public ::testing::TestWithParam<TDriverUnderTest> {
protected:
    void SetUp() override { FConnection = GetParam().Connect(); }

    TDbConnection& Db() { return *FConnection; }
    // Runs statements separated by ";" through a script.
    void Run(const QString& script);
    qint64 CountRows(const QString& table);

    std::unique_ptr<TDbConnection> FConnection;
};

}  // namespace quillmar::test

#pragma once

#include "WriterTestSupport.h"

#include "access/DbConnection.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/TableDestOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillmar::test {

// A kind of database the values are written to: its name and a function
// that opens a new, empty database of it.
struct TDatabaseKind {
    const char* Name;
    std::unique_ptr<TDbConnection> (*Open)();
};

// The kind's name, as the name of its instantiation's tests.
inline std::string KindName(const ::testing::TestParamInfo<TDatabaseKind>& kind)
{
    return kind.param.Name;
}

// Values bound through the real database writer into a real database of
// each kind; each test executable instantiates it for its kinds.
class ValueBinding : public ::testing::TestWithParam<TDatabaseKind> {
protected:
    void SetUp() override;

    // The writer that appends to `table`; `formats` holds each column's date
    // format, empty for the columns that are no dates.
    TDataWriter& PrepareWriter(const QString& table, const QStringList& columns, const QStringList& formats = {});

    std::unique_ptr<TDbConnection> Connection;
    std::unique_ptr<TDBConvertObjectFactory> Factory;
    TTableDestOptions Options;
};

}  // namespace quillmar::test

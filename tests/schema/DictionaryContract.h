#pragma once

#include "access/DbConnection.h"
#include "schema/DBDictionary.h"

#include <functional>
#include <memory>

namespace quillmar::test {

// A dictionary on an open connection to an empty database, for the tests
// every kind's dictionary must pass.
struct DictionaryUnderTest {
    std::unique_ptr<TDbConnection> Connection;
    std::unique_ptr<TDBDictionary> Dictionary;
    QString Schema;  // the schema the tables are made in; empty without schemas
};

using DictionaryMaker = std::function<DictionaryUnderTest()>;

}  // namespace quillmar::test

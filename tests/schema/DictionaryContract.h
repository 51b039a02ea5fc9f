#pragma once

#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "schema/DBDictionary.h"
#include "schema/SqliteDBDictionary.h"
#include "support/TempDir.h"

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

// A dictionary on a new SQLite file of its own in a folder that lives as
// long as the test program.
inline DictionaryUnderTest MakeSqliteDictionary()
{
    static TempDir dir;
    static int count = 0;
    DictionaryUnderTest db;
    db.Connection = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
    db.Connection->Params().Database = dir.FilePath(QStringLiteral("dictionary%1.db").arg(++count));
    db.Connection->Open();
    db.Dictionary = std::make_unique<TSqliteDBDictionary>();
    db.Dictionary->SetConnection(*db.Connection);
    return db;
}

}  // namespace quillmar::test

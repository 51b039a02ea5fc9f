#pragma once

#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "schema/DBDictionary.h"
#include "schema/OracleDBDictionary.h"
#include "schema/PostgresDBDictionary.h"
#include "schema/SqliteDBDictionary.h"
#include "support/OracleTestServer.h"
#include "support/PostgresTestServer.h"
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

// A dictionary on a new database of the PostgreSQL test server, in its
// "public" schema.
inline DictionaryUnderTest MakePostgresDictionary()
{
    DictionaryUnderTest db;
    db.Connection = ConnectToNewPostgresDatabase();
    db.Dictionary = std::make_unique<TPostgresDBDictionary>();
    db.Dictionary->SetConnection(*db.Connection);
    db.Schema = QStringLiteral("public");
    return db;
}

// A dictionary on a new schema of the Oracle test database; no connection
// when the test skips for want of one.
inline DictionaryUnderTest MakeOracleDictionary()
{
    DictionaryUnderTest db;
    db.Connection = ConnectToNewOracleSchema();
    if (!db.Connection)
        return db;
    db.Dictionary = std::make_unique<TOracleDBDictionary>();
    db.Dictionary->SetConnection(*db.Connection);
    db.Schema = db.Connection->Params().Username;
    return db;
}

}  // namespace quillmar::test

#pragma once

#include "dialect/DBHelper.h"

#include <QString>

#include <memory>

namespace quillmar {

// The kind part of class names: a provider or type name containing
// "postgres", "sql server", "mysql", "sqlite" or "dbf" (any case) becomes
// "Postgres", "MsSql", "Mysql", "Sqlite", "DBF"; any other stays as given.
QString NormalisedDBTypeName(const QString& typeName);

// Registers TOracleDBHelper, TSqliteDBHelper and TPostgresDBHelper by their
// qualified names ("UOracleDBHelper.TOracleDBHelper"). Safe to call again.
void RegisterDBHelpers();

// The dialect of a database type or provider name, created by name;
// raises "Can not find class type: ..." for a kind without one.
std::unique_ptr<TDBHelper> CreateDBHelper(const QString& typeName);

}  // namespace quillmar

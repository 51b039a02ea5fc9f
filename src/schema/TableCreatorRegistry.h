#pragma once

#include "schema/TableCreator.h"

#include <QString>

#include <memory>

namespace quillmar {

// Registers TOracleTableCreator, TSqliteTableCreator and
// TPostgresTableCreator by their qualified names
// ("UOracleTableCreator.TOracleTableCreator"). Safe to call again.
void RegisterTableCreators();

// The table creator of a database kind, created by name; raises "Can not
// find class type: ..." for a kind without one.
std::unique_ptr<TTableCreator> CreateTableCreator(const QString& dbType);

}  // namespace quillmar

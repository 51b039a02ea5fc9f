#pragma once

#include "schema/TableCreator.h"

#include <QString>

#include <memory>

namespace quillmar {

// The table creator of a database kind, created by the class name its kind
// registered it under (DbClassName(kind, "TableCreator")); raises "Can not
// find class type: ..." for a kind without one.
std::unique_ptr<TTableCreator> CreateTableCreator(const QString& dbType);

}  // namespace quillmar

#pragma once

#include "dialect/DBHelper.h"

#include <QString>

#include <memory>

namespace quillmar {

// The dialect of a database type or provider name, created by the class
// name its kind registered it under (DbClassName(kind, "DBHelper")); raises
// "Can not find class type: ..." for a kind without one.
std::unique_ptr<TDBHelper> CreateDBHelper(const QString& typeName);

}  // namespace quillmar

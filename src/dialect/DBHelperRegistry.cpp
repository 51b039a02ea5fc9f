/*
 * Creates the dialect object for a database type or provider name from the class registered under
 * DbClassName(typeName, "DBHelper").
 */
#include "dialect/DBHelperRegistry.h"

#include "access/DbKindName.h"
#include "foundation/ClassRegistry.h"

namespace quillmar {

std::unique_ptr<TDBHelper> CreateDBHelper(const QString& typeName)
{
    return TClassRegistry::CreateAs<TDBHelper>(DbClassName(typeName, QStringLiteral("DBHelper")));
}

}  // namespace quillmar

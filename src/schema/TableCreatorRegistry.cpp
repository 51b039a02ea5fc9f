/*
 * Turns a database kind into its table creator by building the class that the kind registered
 * under its "TableCreator" name.
 */
#include "schema/TableCreatorRegistry.h"

#include "access/DbKindName.h"
#include "foundation/ClassRegistry.h"

namespace quillmar {

std::unique_ptr<TTableCreator> CreateTableCreator(const QString& dbType)
{
    return TClassRegistry::CreateAs<TTableCreator>(DbClassName(dbType, QStringLiteral("TableCreator")));
}

}  // namespace quillmar

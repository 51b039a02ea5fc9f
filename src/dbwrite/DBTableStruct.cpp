/*
 * Looks up destination field types by column name and resets the whole destination table
 * description.
 */
#include "dbwrite/DBTableStruct.h"

namespace quillmar {

std::optional<TFieldType> TFieldTypeMap::Find(const QString& column) const
{
    // Folding the key as Set does lets "ID" find a type stored under "id".
    const auto found = FTypes.constFind(column.toCaseFolded());
    if (found == FTypes.constEnd())
        return std::nullopt;
    return *found;
}

void TDBTableStruct::Clear()
{
    TTableStruct::Clear();
    UpdateKey.clear();
    NullValues.Clear();
    TableColumns.clear();
    ColumnDBTypes.Clear();
    FieldTypes.Clear();
}

}  // namespace quillmar

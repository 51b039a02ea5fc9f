/*
 * Each index keeps its columns as one comma-joined text, so adding a column extends that text in
 * call order.
 */
#include "schema/TableInfo.h"

namespace quillmar {

void TTableInfo::AddIndexColumn(const QString& indexName, const QString& columnName)
{
    const QString columns = Indexes.Value(indexName);
    Indexes.SetValue(indexName, columns.isEmpty() ? columnName : columns + QLatin1Char(',') + columnName);
}

}  // namespace quillmar

#include "schema/SqliteDBDictionary.h"

#include "access/CatalogQuery.h"

namespace quillmar {

void TSqliteDBDictionary::GetPrimaryKeys(const QString& schema, const QString& table, TTableInfo& info)
{
    Q_UNUSED(schema);
    ForEachCatalogRow(Connection(), QStringLiteral("select name from pragma_table_info(:t) where pk > 0 order by pk"),
                      {{"t", CatalogueName(NormalizeName(table))}},
                      [&info](const TDbQuery& row) { info.PrimaryKeys.SetValue(row.Value(0).AsString(), QStringLiteral("-1")); });
}

}  // namespace quillmar

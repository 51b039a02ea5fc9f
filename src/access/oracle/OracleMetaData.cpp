/*
 * Answers catalogue questions for Oracle. Each method runs one query through ForEachCatalogRow
 * with named binds and turns each row into a metadata struct. The owner test binds :schema inside
 * nvl, so an empty schema binds as NULL and falls back to the session's current schema. Name and
 * type filters have the form ":x is null or …", so an empty restriction matches everything.
 * Results are ordered by name, and within a table by position, so callers receive a stable order.
 */
#include "access/oracle/OracleMetaData.h"

#include "access/CatalogQuery.h"
#include "access/oracle/OracleConnection.h"

namespace quillmar {

namespace {

// Empty texts bind as NULL in Oracle, so "no restriction" is a NULL test.
const char* const OwnerIs = "nvl(:schema, sys_context('USERENV', 'CURRENT_SCHEMA'))";

}  // namespace

QList<TMetaTable> TOracleMetaData::GetTables(const TMetaRestrictions& restrictions)
{
    // The owner expression is substituted into both halves of the union, so tables and views are
    // filtered the same way.
    const QString owner = QLatin1String(OwnerIs);
    QList<TMetaTable> tables;
    ForEachCatalogRow(FConnection,
                      QStringLiteral("select owner, name, kind from ("
                                     " select owner, table_name name, 'TABLE' kind from all_tables where owner = %1"
                                     " union all"
                                     " select owner, view_name name, 'VIEW' kind from all_views where owner = %1)"
                                     " where (:name is null or name = :name) and (:type is null or kind = upper(:type))"
                                     " order by name")
                          .arg(owner),
                      {{"schema", restrictions.Schema}, {"name", restrictions.TableName}, {"type", restrictions.TableType}},
                      [&tables](const TDbQuery& row) {
                          // Each row gives owner, name and 'TABLE' or 'VIEW', in that order. The
                          // type restriction is upper-cased before comparison, so "view" matches
                          // VIEW.
                          tables.append({row.Value(0).AsString(), row.Value(1).AsString(), row.Value(2).AsString()});
                      });
    return tables;
}

QList<TMetaColumn> TOracleMetaData::GetColumns(const TMetaRestrictions& restrictions)
{
    QList<TMetaColumn> columns;
    // The size column holds char_length for every type whose name contains CHAR (CHAR, VARCHAR2,
    // NCHAR…) and data_length for RAW. It is NULL for other types such as NUMBER or DATE.
    ForEachCatalogRow(
        FConnection,
        QStringLiteral("select owner, table_name, column_name, column_id, data_type,"
                       " case when data_type like '%CHAR%' then char_length when data_type = 'RAW' then data_length end,"
                       " data_precision, data_scale, nullable, data_default"
                       " from all_tab_columns where owner = %1 and (:name is null or table_name = :name)"
                       " order by table_name, column_id")
            .arg(QLatin1String(OwnerIs)),
        {{"schema", restrictions.Schema}, {"name", restrictions.TableName}}, [&columns](const TDbQuery& row) {
            // The nullable column holds 'Y' or 'N', and any value other than 'N' is treated as
            // nullable.
            TMetaColumn column = CatalogColumn(row, row.Value(8).AsString() != QLatin1String("N"));
            // The column default is stored with surrounding whitespace trimmed.
            column.DefaultValue = column.DefaultValue.trimmed();
            columns.append(column);
        });
    return columns;
}

QList<TMetaIndex> TOracleMetaData::GetIndexes(const TMetaRestrictions& restrictions)
{
    QList<TMetaIndex> indexes;
    // Indexes are selected by the owner of their table, not the owner of the index itself.
    ForEachCatalogRow(FConnection,
                      QStringLiteral("select table_owner, table_name, index_name, uniqueness from all_indexes"
                                     " where table_owner = %1 and (:name is null or table_name = :name)"
                                     " order by table_name, index_name")
                          .arg(QLatin1String(OwnerIs)),
                      {{"schema", restrictions.Schema}, {"name", restrictions.TableName}},
                      [&indexes](const TDbQuery& row) {
                          // uniqueness is either 'UNIQUE' or 'NONUNIQUE', and only the first
                          // counts as unique.
                          indexes.append({row.Value(0).AsString(), row.Value(1).AsString(), row.Value(2).AsString(),
                                          row.Value(3).AsString() == QLatin1String("UNIQUE")});
                      });
    return indexes;
}

QList<TMetaIndexColumn> TOracleMetaData::GetIndexColumns(const TMetaRestrictions& restrictions)
{
    QList<TMetaIndexColumn> columns;
    ForEachCatalogRow(FConnection,
                      QStringLiteral("select table_owner, table_name, index_name, column_name, column_position"
                                     " from all_ind_columns where table_owner = %1 and (:name is null or table_name = :name)"
                                     " order by table_name, index_name, column_position")
                          .arg(QLatin1String(OwnerIs)),
                      {{"schema", restrictions.Schema}, {"name", restrictions.TableName}},
                      [&columns](const TDbQuery& row) {
                          // column_position is 1-based within each index and is narrowed to int.
                          columns.append({row.Value(0).AsString(), row.Value(1).AsString(), row.Value(2).AsString(),
                                          row.Value(3).AsString(), static_cast<int>(row.Value(4).AsInteger())});
                      });
    return columns;
}

}  // namespace quillmar

/*
 * Looks up tables, columns, indexes and index key columns by running one catalogue query per
 * lookup through ForEachCatalogRow and turning each returned row into one record. Every query
 * binds :schema and :name after folding them with PostgresFoldedName. An empty schema means the
 * session's current schema, and an empty name matches every table. Both index queries reuse the
 * shared joins and filter; the key-column query splices extra joins in front of that filter.
 * Results come ordered by table name, then by index name or position.
 */
#include "access/postgres/PostgresMetaData.h"

#include "access/CatalogQuery.h"
#include "access/postgres/PostgresConnection.h"
#include "access/postgres/PostgresNames.h"

namespace quillmar {

namespace {

// Shared joins of the index queries, restricted by :schema and :name.
const char* const IndexJoins =
    " from pg_index ix"
    " join pg_class i on i.oid = ix.indexrelid"
    " join pg_class t on t.oid = ix.indrelid"
    " join pg_namespace n on n.oid = t.relnamespace"
    " where n.nspname = coalesce(nullif(:schema::text, ''), current_schema())"
    " and (:name::text = '' or t.relname = :name::text)";

}  // namespace

// Views report as VIEW and base tables as TABLE, and other table types are left out. :type is
// compared after upper-casing, so "view" selects views and an empty type selects both; the type
// itself is not folded like the names.
QList<TMetaTable> TPostgresMetaData::GetTables(const TMetaRestrictions& restrictions)
{
    QList<TMetaTable> tables;
    ForEachCatalogRow(FConnection,
                      QStringLiteral(
                          "select table_schema::text, table_name::text, kind from ("
                          " select table_schema, table_name,"
                          " case table_type when 'VIEW' then 'VIEW' else 'TABLE' end as kind"
                          " from information_schema.tables where table_type in ('BASE TABLE', 'VIEW')) t"
                          " where table_schema = coalesce(nullif(:schema::text, ''), current_schema())"
                          " and (:name::text = '' or table_name = :name::text)"
                          " and (:type::text = '' or kind = upper(:type::text))"
                          " order by table_name"),
                      {{"schema", PostgresFoldedName(restrictions.Schema)},
                       {"name", PostgresFoldedName(restrictions.TableName)}, {"type", restrictions.TableType}},
                      [&tables](const TDbQuery& row) {
                          tables.append({row.Value(0).AsString(), row.Value(1).AsString(), row.Value(2).AsString()});
                      });
    return tables;
}

// Precision and scale are kept only for decimal-radix columns such as numeric; integer and
// floating types, counted in binary digits, report both as null.
QList<TMetaColumn> TPostgresMetaData::GetColumns(const TMetaRestrictions& restrictions)
{
    QList<TMetaColumn> columns;
    ForEachCatalogRow(
        FConnection,
        QStringLiteral(
            "select table_schema::text, table_name::text, column_name::text, ordinal_position::int,"
            " data_type::text, character_maximum_length::int,"
            " case when numeric_precision_radix = 10 then numeric_precision::int end,"
            " case when numeric_precision_radix = 10 then numeric_scale::int end,"
            " is_nullable::text, column_default::text"
            " from information_schema.columns"
            " where table_schema = coalesce(nullif(:schema::text, ''), current_schema())"
            " and (:name::text = '' or table_name = :name::text)"
            " order by table_name, ordinal_position"),
        {{"schema", PostgresFoldedName(restrictions.Schema)}, {"name", PostgresFoldedName(restrictions.TableName)}},
        [&columns](const TDbQuery& row) {
            // Column 8 is is_nullable, and only the exact text YES counts as nullable.
            columns.append(CatalogColumn(row, row.Value(8).AsString() == QLatin1String("YES")));
        });
    return columns;
}

// Yields one row per index on the matched tables, with indisunique as the unique flag; the shared
// joins resolve each index, its table and that table's schema.
QList<TMetaIndex> TPostgresMetaData::GetIndexes(const TMetaRestrictions& restrictions)
{
    QList<TMetaIndex> indexes;
    ForEachCatalogRow(FConnection,
                      QStringLiteral("select n.nspname::text, t.relname::text, i.relname::text, ix.indisunique")
                          + QLatin1String(IndexJoins) + QStringLiteral(" order by t.relname, i.relname"),
                      {{"schema", PostgresFoldedName(restrictions.Schema)},
                       {"name", PostgresFoldedName(restrictions.TableName)}},
                      [&indexes](const TDbQuery& row) {
                          indexes.append({row.Value(0).AsString(), row.Value(1).AsString(), row.Value(2).AsString(),
                                          row.Value(3).AsBoolean()});
                      });
    return indexes;
}

// The fragment's single " where " is replaced so that the lateral unnest and the pg_attribute join
// come before the filter, and the key-position test is joined to it with "and". Take an index on
// (a, lower(b)) INCLUDE (c), with a and c at attnums 1 and 3: indkey is 1 0 3 and indnkeyatts is
// 2. Position 1 yields a, position 2 finds no attribute with attnum 0, and position 3 fails the
// key test.
QList<TMetaIndexColumn> TPostgresMetaData::GetIndexColumns(const TMetaRestrictions& restrictions)
{
    QList<TMetaIndexColumn> columns;
    // Expression keys (attnum 0) and INCLUDE columns name no key column.
    ForEachCatalogRow(FConnection,
                      QStringLiteral("select n.nspname::text, t.relname::text, i.relname::text, a.attname::text, k.ord::int")
                          + QString::fromLatin1(IndexJoins).replace(
                              QLatin1String(" where "),
                              QLatin1String(" cross join lateral unnest(ix.indkey::int2[]) with ordinality as k(attnum, ord)"
                                            " join pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum"
                                            " where k.ord <= ix.indnkeyatts and "))
                          + QStringLiteral(" order by t.relname, i.relname, k.ord"),
                      {{"schema", PostgresFoldedName(restrictions.Schema)},
                       {"name", PostgresFoldedName(restrictions.TableName)}},
                      [&columns](const TDbQuery& row) {
                          // Column 4 is the 1-based position in the key, so a column that follows
                          // an expression key keeps its own position number.
                          columns.append({row.Value(0).AsString(), row.Value(1).AsString(), row.Value(2).AsString(),
                                          row.Value(3).AsString(), static_cast<int>(row.Value(4).AsInteger())});
                      });
    return columns;
}

}  // namespace quillmar

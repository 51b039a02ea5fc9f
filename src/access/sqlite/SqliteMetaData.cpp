#include "access/sqlite/SqliteMetaData.h"

#include "access/CatalogQuery.h"
#include "access/sqlite/SqliteConnection.h"
#include "access/sqlite/SqliteTypes.h"

namespace quillmar {

QList<TMetaTable> TSqliteMetaData::GetTables(const TMetaRestrictions& restrictions)
{
    QList<TMetaTable> tables;
    // An empty restriction turns its filter off: TableName "" lists every table, "orders" also
    // matches ORDERS through nocase. The underscore is escaped because LIKE's bare "_" matches any
    // character, which would also drop a table named "sqliteX". Types come back as TABLE or VIEW.
    ForEachCatalogRow(FConnection,
               QStringLiteral("select name, upper(type) from sqlite_master"
                              " where type in ('table', 'view') and name not like 'sqlite\\_%' escape '\\'"
                              " and (:name = '' or name = :name collate nocase)"
                              " and (:type = '' or upper(type) = upper(:type))"
                              " order by name"),
               {{"name", restrictions.TableName}, {"type", restrictions.TableType}},
               [&tables](const TDbQuery& row) {
                   // An empty first field, then the name and the upper-cased type.
                   tables.append({QString(), row.Value(0).AsString(), row.Value(1).AsString()});
               });
    return tables;
}

QList<TMetaColumn> TSqliteMetaData::GetColumns(const TMetaRestrictions& restrictions)
{
    QList<TMetaColumn> columns;
    for (const TMetaTable& table : GetTables(restrictions)) {
        ForEachCatalogRow(FConnection,
                   QStringLiteral("select cid, name, type, \"notnull\", dflt_value from pragma_table_info(:t) order by cid"),
                   {{"t", table.TableName}}, [&](const TDbQuery& row) {
                       const TSqliteDeclaredType type = ParseSqliteDeclaredType(row.Value(2).AsString());
                       TMetaColumn column;
                       column.TableName = table.TableName;
                       // cid 0 becomes position 1.
                       column.Position = static_cast<int>(row.Value(0).AsInteger()) + 1;
                       column.ColumnName = row.Value(1).AsString();
                       column.DataType = type.Name;
                       column.DataLength = type.Length;
                       column.DataPrecision = type.Precision;
                       column.DataScale = type.Scale;
                       // A column is nullable when its notnull flag is 0.
                       column.Nullable = row.Value(3).AsInteger() == 0;
                       column.DefaultValue = row.Value(4).AsString();
                       columns.append(column);
                   });
    }
    return columns;
}

QList<TMetaIndex> TSqliteMetaData::GetIndexes(const TMetaRestrictions& restrictions)
{
    TMetaRestrictions tablesOnly = restrictions;
    // Views have no indexes, so the caller's table type is replaced and only tables are searched.
    tablesOnly.TableType = QStringLiteral("TABLE");
    QList<TMetaIndex> indexes;
    for (const TMetaTable& table : GetTables(tablesOnly)) {
        ForEachCatalogRow(FConnection, QStringLiteral("select name, \"unique\" from pragma_index_list(:t) order by name"),
                   {{"t", table.TableName}}, [&](const TDbQuery& row) {
                       indexes.append({QString(), table.TableName, row.Value(0).AsString(), row.Value(1).AsInteger() != 0});
                   });
    }
    return indexes;
}

QList<TMetaIndexColumn> TSqliteMetaData::GetIndexColumns(const TMetaRestrictions& restrictions)
{
    QList<TMetaIndexColumn> columns;
    for (const TMetaIndex& index : GetIndexes(restrictions)) {
        ForEachCatalogRow(FConnection, QStringLiteral("select seqno, name from pragma_index_info(:i) order by seqno"),
                   {{"i", index.IndexName}}, [&](const TDbQuery& row) {
                       // seqno counts from 0 within the index, so the first key column gets
                       // position 1.
                       columns.append({QString(), index.TableName, index.IndexName, row.Value(1).AsString(),
                                       static_cast<int>(row.Value(0).AsInteger()) + 1});
                   });
    }
    return columns;
}

QStringList TSqliteMetaData::GetUnindexedPrimaryKey(const TMetaRestrictions& restrictions)
{
    // A key of one integer column is the rowid itself and has no index;
    // any other primary key has an automatic one.
    QStringList key;
    // Only the last row's flag is kept, which is enough because it is used only when there is
    // exactly one key column.
    bool integerKey = false;
    ForEachCatalogRow(FConnection,
                      QStringLiteral("select name, upper(type) = 'INTEGER' from pragma_table_info(:t) where pk > 0"),
                      {{"t", restrictions.TableName}}, [&](const TDbQuery& row) {
                          key.append(row.Value(0).AsString());
                          integerKey = row.Value(1).AsInteger() != 0;
                      });
    // "id INTEGER PRIMARY KEY" gives ["id"]; "id INT PRIMARY KEY" gives an empty list because its
    // type is not exactly INTEGER, and so does a key of two columns.
    return key.size() == 1 && integerKey ? key : QStringList();
}

}  // namespace quillmar

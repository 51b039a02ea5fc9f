/*
 * Answers catalogue questions for PostgreSQL from the pg_catalog tables: a table's primary-key
 * columns, the user schemas, and the current schema. Schema and table names are folded the way the
 * Postgres dialect folds them before they are bound, so the lookup matches the names as stored.
 */
#include "schema/PostgresDBDictionary.h"

#include "access/CatalogQuery.h"
#include "dialect/PostgresDBHelper.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"

namespace quillmar {

QString TPostgresDBDictionary::NormalizeName(const QString& name) const
{
    return TPostgresDBHelper().FoldName(name);
}

void TPostgresDBDictionary::GetPrimaryKeys(const QString& schema, const QString& table, TTableInfo& info)
{
    // The key's columns come back in key order, because array_position gives each column's place
    // in indkey, so a key on (b, a) lists b first. An empty schema falls back to current_schema()
    // through nullif and coalesce. Each column is stored with "-1", which the table builder reads
    // as true.
    ForEachCatalogRow(
        Connection(),
        QStringLiteral("select a.attname::text from pg_index i"
                       " join pg_class c on c.oid = i.indrelid"
                       " join pg_namespace n on n.oid = c.relnamespace"
                       " join pg_attribute a on a.attrelid = c.oid and a.attnum = any(i.indkey)"
                       " where i.indisprimary and c.relname = :t"
                       " and n.nspname = coalesce(nullif(:s, ''), current_schema())"
                       " order by array_position(i.indkey::int2[], a.attnum)"),
        {{"t", CatalogueName(NormalizeName(table))}, {"s", CatalogueName(NormalizeName(schema))}},
        [&info](const TDbQuery& row) { info.PrimaryKeys.SetValue(row.Value(0).AsString(), QStringLiteral("-1")); });
}

QStringList TPostgresDBDictionary::GetSchemas()
{
    QStringList schemas;
    // The backslash makes the underscore a plain character, so only names starting with "pg_" are
    // dropped, along with information_schema.
    ForEachCatalogRow(Connection(),
                      QStringLiteral("select nspname::text from pg_namespace"
                                     " where nspname not like 'pg\\_%' and nspname <> 'information_schema' order by 1"),
                      {}, [&schemas](const TDbQuery& row) { schemas << row.Value(0).AsString(); });
    return schemas;
}

QString TPostgresDBDictionary::GetCurrentSchema()
{
    QString schema;
    // A failing query is only logged at debug level, and the caller then gets an empty schema
    // name.
    try {
        ForEachCatalogRow(Connection(), QStringLiteral("select current_schema()::text"), {},
                          [&schema](const TDbQuery& row) { schema = row.Value(0).AsString().trimmed(); });
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TPostgresDBDictionary.GetCurrentSchema: ") + e.Message());
    }
    return schema;
}

}  // namespace quillmar

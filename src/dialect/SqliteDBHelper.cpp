/*
 * Supplies SQLite's dialect. The upsert is an insert with ON CONFLICT on the key, dates are bound
 * as they stand, and a commit comes every 100000 rows. Limits use LIMIT, emptying a table uses
 * delete, characters are written with char(), and names are never qualified with a schema.
 */
#include "dialect/SqliteDBHelper.h"

namespace quillmar {

QString TSqliteDBHelper::BuildMerge(const QString& schema, const QString& table, const QStringList& valueExpressions,
                                    const QStringList& columns, const QString& key) const
{
    const TMergeParts parts(*this, valueExpressions, columns, key);
    QStringList updates;
    // Every column except the key takes the incoming value through excluded, so a conflicting row
    // gets what the insert would have written, for example "name"=excluded."name".
    for (const QString& column : columns) {
        if (column.compare(key, Qt::CaseInsensitive) != 0)
            updates.append(QuoteName(column) + QStringLiteral("=excluded.") + QuoteName(column));
    }
    // When only the key is mapped there is nothing to set, and an empty SET list is not SQL, so a
    // conflicting row is left unchanged.
    const QString action = updates.isEmpty() ? QStringLiteral("DO NOTHING")
                                             : QStringLiteral("DO UPDATE SET ") + updates.join(QLatin1Char(','));
    return QStringLiteral("insert into ") + QualifiedName(schema, table) + QStringLiteral(" (") + parts.InsertList
           + QStringLiteral(") \r\n  values (") + parts.ValuesList + QStringLiteral(") \r\nON CONFLICT (")
           + QuoteName(key) + QStringLiteral(") ") + action;
}

bool TSqliteDBHelper::UsesDateFunction() const
{
    return false;
}

int TSqliteDBHelper::CommitInterval() const
{
    return 100000;
}

QString TSqliteDBHelper::ConnectionTestQuery() const
{
    // SQLite reads the file only when a statement needs the schema; a query
    // without a table would pass on a file that is no database.
    return QStringLiteral("select count(*) from sqlite_master");
}

QString TSqliteDBHelper::LimitRows(const QString& query, int rowCount) const
{
    return query + QStringLiteral(" limit ") + QString::number(rowCount);
}

QString TSqliteDBHelper::TruncateStatement(const QString& qualifiedTable) const
{
    return QStringLiteral("delete from ") + qualifiedTable;
}

QString TSqliteDBHelper::CharacterExpression(char16_t code) const
{
    // SQLite's char() takes the code as a decimal number, so a NUL becomes char(0).
    return QStringLiteral("char(%1)").arg(static_cast<int>(code));
}

bool TSqliteDBHelper::HasSchemas() const
{
    return false;
}

}  // namespace quillmar

/*
 * Implements the Oracle dictionary by querying Oracle's catalogue views directly instead of using
 * the access layer's metadata. Builders in oracle_dictionary_sql write each statement with schema
 * and table names embedded as quoted string literals. ForEachRow runs a statement and passes each
 * row to a callback, and the dictionary methods collect those rows into lists or table info.
 */
#include "schema/OracleDBDictionary.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "connection/OracleClientEnv.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"

namespace quillmar {

namespace oracle_dictionary_sql {

namespace {

QString Literal(const QString& name)
{
    // The name is dequoted first, and then each single quote is doubled: O'Brien gives 'O''Brien'.
    QString text = DequoteName(name);
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The owner condition, only when a schema is given.
QString OwnerCondition(const char* prefix, const QString& schema)
{
    // A schema that dequotes to nothing adds no condition, so the lookup is not restricted to one
    // owner.
    if (DequoteName(schema).isEmpty())
        return {};
    // The trailing blank keeps the condition apart from whatever text follows.
    return QLatin1String(prefix) + Literal(schema) + QLatin1Char(' ');
}

}  // namespace

QString Schemas()
{
    // PUBLIC is added as an extra row next to the real users, sorted with them.
    return QStringLiteral("select username from sys.all_users  union all  select 'PUBLIC' username from dual  order by 1");
}

QString CurrentSchema()
{
    return QStringLiteral("select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual");
}

QString FieldTypes(const QString& schema, const QString& table)
{
    // Rows come back in column order, and the table name is matched exactly as given after
    // dequoting.
    return QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=") + Literal(table)
           + QLatin1Char(' ') + OwnerCondition(" and OWNER=", schema) + QStringLiteral(" order by COLUMN_ID");
}

QString Columns(const QString& schema, const QString& table)
{
    return QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE,CHAR_LENGTH,DATA_PRECISION,DATA_SCALE, NULLABLE, DATA_DEFAULT "
                          "FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=")
           + Literal(table) + QLatin1Char(' ') + OwnerCondition(" and OWNER=", schema) + QStringLiteral(" order by COLUMN_ID");
}

QString Indexes(const QString& schema, const QString& table)
{
    // These index views list only the current user's indexes, joined on index and table name; the
    // owner condition applies only when a schema is given.
    return QStringLiteral("SELECT c.column_name, i.index_name, i.uniqueness FROM user_ind_columns c, user_indexes i "
                          "where c.index_name=i.index_name and c.table_name=i.table_name and i.TABLE_NAME=")
           + Literal(table) + QLatin1Char(' ') + OwnerCondition(" and i.TABLE_OWNER=", schema);
}

QString PrimaryKey(const QString& schema, const QString& table)
{
    // Primary-key columns come from constraints of type P, joined with their columns on name,
    // table and owner.
    return QStringLiteral("SELECT cols.column_name FROM all_constraints cons, all_cons_columns cols "
                          "WHERE cons.constraint_type = 'P' AND cons.constraint_name = cols.constraint_name "
                          "AND cons.table_name = cols.table_name AND cons.owner = cols.owner AND cons.table_name=")
           + Literal(table) + QLatin1Char(' ') + OwnerCondition("AND cons.owner=", schema);
}

}  // namespace oracle_dictionary_sql

namespace {

// Runs a dictionary statement and calls `onRow` on each row.
template <typename OnRow>
void ForEachRow(TDbConnection& connection, const QString& sql, OnRow onRow)
{
    const std::unique_ptr<TDbQuery> query = connection.CreateQuery();
    query->SetParamCheck(false);  // literals only; nothing to bind
    query->SetSQL(sql);
    // Open must come before the first Eof test; rows are read forward until Eof.
    for (query->Open(); !query->Eof(); query->Next())
        onRow(*query);
}

}  // namespace

QStringList TOracleDBDictionary::GetSchemas()
{
    QStringList schemas;
    ForEachRow(Connection(), oracle_dictionary_sql::Schemas(),
               [&schemas](const TDbQuery& row) { schemas << row.Value(0).AsString(); });
    return schemas;
}

QString TOracleDBDictionary::GetCurrentSchema()
{
    QString schema;
    try {
        const std::unique_ptr<TDbQuery> query = Connection().CreateQuery();
        query->SetSQL(oracle_dictionary_sql::CurrentSchema());
        query->Open();
        // An empty result or a failed query leaves the schema empty; the failure is only logged.
        if (!query->Eof())
            schema = query->Value(0).AsString().trimmed();
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TOracleDBDictionary.GetCurrentSchema: ") + e.Message());
    }
    return schema;
}

TNameValueList TOracleDBDictionary::GetDBFieldTypes(const QString& schema, const QString& table)
{
    TNameValueList types;
    ForEachRow(Connection(), oracle_dictionary_sql::FieldTypes(schema, table), [&types](const TDbQuery& row) {
        types.Append(row.ValueByName(QStringLiteral("COLUMN_NAME")).AsString(),
                     row.ValueByName(QStringLiteral("DATA_TYPE")).AsString());
    });
    return types;
}

std::unique_ptr<TTableInfo> TOracleDBDictionary::GetTableInfo(const QString& schema, const QString& table)
{
    TLog::Global().Info(QStringLiteral("TOracleDBDictionary.GetTableInfo: ") + schema + QLatin1Char('.') + table);
    auto info = std::make_unique<TTableInfo>();
    info->Schema = schema;
    info->TableName = table;
    TTableInfo& ti = *info;
    ForEachRow(Connection(), oracle_dictionary_sql::Columns(schema, table), [&ti](const TDbQuery& row) {
        const auto text = [&row](const char* name) { return row.ValueByName(QLatin1String(name)).AsString(); };
        const QString column = text("COLUMN_NAME");
        ti.FieldNames << column;
        ti.FieldTypes.SetValue(column, ColumnTypeText(text("DATA_TYPE"), text("CHAR_LENGTH"), text("DATA_PRECISION"),
                                                      text("DATA_SCALE")));
        // A NULLABLE value of N is recorded as not-null "-1"; any other value is recorded as "0".
        ti.NotNulls.SetValue(column, text("NULLABLE") == QLatin1String("N") ? QStringLiteral("-1") : QStringLiteral("0"));
        ti.DefaultValues.SetValue(column, text("DATA_DEFAULT"));
        // Every column starts as "No", and index names added below share this list.
        ti.Uniqueness.SetValue(column, QStringLiteral("No"));
    });
    ForEachRow(Connection(), oracle_dictionary_sql::Indexes(schema, table), [&ti](const TDbQuery& row) {
        const QString index = row.ValueByName(QStringLiteral("INDEX_NAME")).AsString();
        ti.AddIndexColumn(index, row.ValueByName(QStringLiteral("COLUMN_NAME")).AsString());
        // UNIQUENESS is compared exactly with UNIQUE; any other value is stored as NON_UNIQUE, the
        // same text the base class uses.
        const bool unique = row.ValueByName(QStringLiteral("UNIQUENESS")).AsString() == QLatin1String("UNIQUE");
        ti.Uniqueness.SetValue(index, unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    });
    ForEachRow(Connection(), oracle_dictionary_sql::PrimaryKey(schema, table), [&ti](const TDbQuery& row) {
        // Each primary-key column is marked "-1", the same value used for true in NotNulls.
        ti.PrimaryKeys.SetValue(row.Value(0).AsString(), QStringLiteral("-1"));
    });
    return info;
}

}  // namespace quillmar

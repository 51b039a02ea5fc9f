/*
 * Rebuilds the table structure after the options are loaded. It clears the structure, copies
 * schema, table, load type and update key, and, when a destination factory exists, fills columns
 * and types from the database. Last, the mapped fields with their date formats and NULL markers
 * are laid over it. Without a table name the structure stays empty.
 */
#include "dbwrite/TableDestOptions.h"

#include "access/DbConnection.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "dialect/DBHelper.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/Logger.h"

namespace quillmar {

namespace {

// Column name -> the database's type name, in column order, from the
// catalogue.
TNameValueList ReadColumnDBTypes(TDbConnection& connection, const QString& schema, const QString& table)
{
    TNameValueList types;
    const std::unique_ptr<TDbMetaData> metaData = connection.CreateMetaData();
    // The schema and table names are trimmed, so stray spaces in the options still find the
    // catalogue's columns.
    for (const TMetaColumn& column : metaData->GetColumns({schema.trimmed(), table.trimmed(), QString()}))
        types.SetValue(column.ColumnName, column.DataType);
    return types;
}

}  // namespace

void TTableDestOptions::AfterLoad()
{
    TDBTableStruct& table = Table();
    // Clearing first means nothing from an earlier load survives, even when the method returns
    // early below.
    table.Clear();
    // The schema page's value reaches the table options before the early return, so they carry it
    // even without a table.
    FTableOptions->Schema = FSchemaOptions->Schema;
    if (GetTableName().isEmpty())
        return;
    table.Schema = FSchemaOptions->Schema;
    table.TableName = FTableOptions->TableName;
    table.LoadType = FTableOptions->LoadType;
    table.UpdateKey = FTableOptions->UpdateKey;

    // Without a database only the options' own part of the structure is
    // known; the writer is refused later for want of a connection.
    if (TDBConvertObjectFactory* destination = Destination())
        FillTableFromDatabase(*destination);

    // Mapped fields replace the database column list; with none mapped, every database column
    // stays in ColumnNames.
    if (!FieldNames.isEmpty()) {
        table.SetColumnNames(FieldNames);
        for (const QString& field : FieldNames) {
            table.DateFormats().SetValue(field, FieldFormats.Value(field));
            table.NullValues.SetValue(field, FieldNullIfs.Value(field));
        }
    }
}

void TTableDestOptions::FillTableFromDatabase(TDBConvertObjectFactory& destination)
{
    TDBTableStruct& table = Table();
    TLogger& log = TLog::Global();
    table.SetDbKind(destination.DBType());
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, DBType: ") + destination.DBType());

    log.Info(QStringLiteral("TDBTableStruct.FillStruct, GetFieldDBTypes: ") + table.Schema + QLatin1Char('.')
             + table.TableName);
    table.ColumnDBTypes = ReadColumnDBTypes(destination.Connection(), table.Schema, table.TableName);

    const std::unique_ptr<TDBHelper> helper = CreateDBHelper(destination.DBType());
    // "where 1=0" returns no rows but still opens the result's field list. Column names and types
    // thus come without reading any data.
    const QString sql = QStringLiteral("select * from ") + helper->QualifiedName(table.Schema, table.TableName)
                        + QStringLiteral(" where 1=0");
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: ") + sql);
    const std::unique_ptr<TDbQuery> query = destination.Connection().CreateQuery();
    query->SetSQL(sql);
    query->Open();
    QStringList columns;
    // The loop follows the query's field order, which is the order of the columns in the table.
    for (int i = 0; i < query->FieldCount(); ++i) {
        const TDbFieldDef& field = query->Field(i);
        columns << field.Name;
        table.FieldTypes.Set(field.Name, field.DataType);
        // The sampled-type view of the same column: the date matcher reads it.
        table.SetFieldType(field.Name, field.DataType);
    }
    query->Close();
    // TableColumns keeps the full database list, which AfterLoad may later narrow in ColumnNames
    // to the mapped fields.
    table.TableColumns = columns;
    table.SetColumnNames(columns);
}

}  // namespace quillmar

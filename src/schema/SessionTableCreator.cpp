#include "schema/SessionTableCreator.h"

#include "connection/DBObjectFactory.h"
#include "dbwrite/TableDestOptions.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "schema/DBDictionary.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreatorRegistry.h"
#include "schema/TableProposal.h"
#include "session/ConvertSession.h"
#include "values/SourceSample.h"
#include "values/TableStruct.h"

namespace quillmar {

namespace {

// The mapped destination fields, in mapping order, each with the type of
// the source column at its place (the writer pairs them by position), named
// exactly as the session writes to them.
TNameValueList MappedFieldTypes(const QStringList& fields, const TNameValueList& sourceTypes)
{
    TNameValueList columns;
    for (int i = 0; i < fields.size(); ++i)
        columns.Append(fields[i], i < sourceTypes.Count() ? sourceTypes.At(i).second : QString());
    return columns;
}

// The column the update key names: a column of the new table, else the
// new column made from the source column of that name.
QString KeyColumn(const TTableInfo& info, const QStringList& sourceColumns, const QString& key)
{
    for (const QString& column : info.FieldNames) {
        if (column.compare(key, Qt::CaseInsensitive) == 0)
            return column;
    }
    for (int i = 0; i < sourceColumns.size() && i < info.FieldNames.size(); ++i) {
        if (sourceColumns[i].compare(key, Qt::CaseInsensitive) == 0)
            return info.FieldNames[i];
    }
    throw Exception(QStringLiteral("Can not create table %1: the update key %2 is not one of its columns.")
                        .arg(info.TableName, key));
}

}  // namespace

bool TSessionTableCreator::CreateMissingTable(TConvertSession& session)
{
    auto* dest = dynamic_cast<TTableDestOptions*>(&session.DestSetOptions().ItemOptions());
    if (!dest || !dest->TableOptions().SaveToSqlFile.isEmpty())
        return false;
    const QString schema = dest->SchemaOptions().Schema.trimmed();
    const QString table = dest->GetTableName();
    if (table.isEmpty() || !FDestination.Dictionary().GetFieldNames(schema, table).isEmpty())
        return false;

    TSourceSetOptions& sources = session.SourceSetOptions();
    if (sources.ItemCount() == 0)
        throw Exception(QStringLiteral("Can not create table %1: the session has no source to sample.").arg(table));
    sources.SelectItem(0);
    TSourceOptions& source = sources.ItemOptions();
    source.PrepareConvert();
    const TSourceSample sample = ReadSample(source.GetReader(), TSourceOptions::PreviewRowCount);
    TTableStruct sampled;
    sampled.SetColumnNames(sample.ColumnNames);
    sampled.SampleFieldTypes(sample.Rows);

    const QString kind = FDestination.DbType();
    TTableCreateHelper helper;
    helper.TableName = table;
    helper.MapFields(sampled.FieldTypeList(), kind);

    const std::unique_ptr<TTableCreator> creator = CreateTableCreator(kind);
    TTableInfo info = dest->FieldNames.isEmpty()
                          ? ProposeTable(*creator, schema, table, helper.FieldTypes)
                          : DescribeTable(schema, table, MappedFieldTypes(dest->FieldNames, helper.FieldTypes),
                                          creator->DefaultType());
    // The session names the table it loads; the new one must answer to it.
    info.Schema = schema;
    info.TableName = table;
    const QString key = dest->TableOptions().UpdateKey.trimmed();
    if (!key.isEmpty())
        SetPrimaryKey(info, KeyColumn(info, sample.ColumnNames, key));

    creator->SetTableInfo(info);
    creator->SetExecutor(FDestination.ScriptExecutor());
    creator->Build();
    TLog::GetLogger(QStringLiteral("cmdline")).Info(creator->GetFullText().trimmed());
    return creator->Execute();
}

}  // namespace quillmar

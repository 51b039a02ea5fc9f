#include "dbwrite/TableDestOptions.h"

#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/SqlWriter.h"
#include "dbwrite/UniDBWriter.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"

namespace quillmar {

namespace {

const QStringList LOAD_TYPES = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                QStringLiteral("Upsert")};
const int REPLACE_INDEX = 1;

int LoadTypeIndex(const QString& loadType)
{
    for (int i = 0; i < LOAD_TYPES.size(); ++i) {
        if (LOAD_TYPES.at(i).compare(loadType, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The "LoadType" key: 0 (the default) to 3. Any other value would load in a
// way the session does not say, so it is refused.
int ReadLoadTypeIndex(const TMyIniFile& ini, const QString& section)
{
    const QString text = ini.ReadString(section, QStringLiteral("LoadType"), QString()).trimmed();
    if (text.isEmpty())
        return 0;
    bool isNumber = false;
    const int index = text.toInt(&isNumber);
    if (!isNumber || index < 0 || index >= LOAD_TYPES.size())
        throw Exception(QStringLiteral("LoadType \"%1\" is not a load type: use 0 (Append), 1 (Replace), 2 (Update) "
                                       "or 3 (Upsert).")
                            .arg(text));
    return index;
}

QString ReadEither(const TMyIniFile& ini, const QString& section, const QString& key, const QString& olderKey)
{
    const QString value = ini.ReadString(section, key, QString());
    return value.isEmpty() ? ini.ReadString(section, olderKey, QString()) : value;
}

}  // namespace

void TDestSchemaOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TMyIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("DestSchema"), Schema);
}

void TDestSchemaOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    const TMyIniFile ini(fileName);
    Schema = ReadEither(ini, sectionName, QStringLiteral("DestSchema"), QStringLiteral("Schema"));
}

bool TDestSchemaOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TDestSchemaOptions>(other);
    return that && Schema == that->Schema;
}

bool TDestTableOptions::IsKeyedLoad() const
{
    return LoadType.compare(QLatin1String("Update"), Qt::CaseInsensitive) == 0
           || LoadType.compare(QLatin1String("Upsert"), Qt::CaseInsensitive) == 0;
}

void TDestTableOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TMyIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("DestTable"), TableName);
    // A load type that is none of the four (an empty one) is stored as Replace.
    const int loadType = LoadTypeIndex(LoadType);
    ini.WriteInteger(sectionName, QStringLiteral("LoadType"), loadType < 0 ? REPLACE_INDEX : loadType);
    if (IsKeyedLoad())
        ini.WriteString(sectionName, QStringLiteral("UpdateKey"), UpdateKey);
    ini.WriteString(sectionName, QStringLiteral("SaveToSqlFile"), SaveToSqlFile);
    ini.WriteString(sectionName, QStringLiteral("SqlToSqlEncoding"), SqlToSqlEncoding);
}

void TDestTableOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    const TMyIniFile ini(fileName);
    TableName = ReadEither(ini, sectionName, QStringLiteral("DestTable"), QStringLiteral("Table"));
    LoadType = LOAD_TYPES.at(ReadLoadTypeIndex(ini, sectionName));
    UpdateKey = ini.ReadString(sectionName, QStringLiteral("UpdateKey"), QString());
    SaveToSqlFile = ini.ReadString(sectionName, QStringLiteral("SaveToSqlFile"), QString());
    SqlToSqlEncoding = ini.ReadString(sectionName, QStringLiteral("SqlToSqlEncoding"), QString());
}

bool TDestTableOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TDestTableOptions>(other);
    // Schema is a copy of the schema options' value, which they compare.
    return that && TableName == that->TableName && LoadType == that->LoadType
           && UpdateKey == that->UpdateKey && SaveToSqlFile == that->SaveToSqlFile
           && SqlToSqlEncoding == that->SqlToSqlEncoding;
}

TTableDestOptions::TTableDestOptions()
    : FSchemaOptions(std::make_unique<TDestSchemaOptions>()),
      FTableOptions(std::make_unique<TDestTableOptions>()),
      FTable(std::make_unique<TDBTableStruct>()),
      FDateMatcher(std::make_unique<TTableDateFormatMatcher>(*FTable))
{
    FTableOptions->Schema = FSchemaOptions->Schema;
}

TTableDestOptions::~TTableDestOptions() = default;

TDBConvertObjectFactory* TTableDestOptions::Destination() const
{
    return FDestination ? FDestination : TDBConvertObjectFactory::Destination();
}

void TTableDestOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    FSchemaOptions->SaveToFile(fileName, sectionName);
    FTableOptions->SaveToFile(fileName, sectionName);
    TMyIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("DestFields"), DestFieldsText());
}

void TTableDestOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    FSchemaOptions->LoadFromFile(fileName, sectionName);
    FTableOptions->LoadFromFile(fileName, sectionName);
    FTableOptions->Schema = FSchemaOptions->Schema;
    const TMyIniFile ini(fileName);
    ParseDestFields(ReadEither(ini, sectionName, QStringLiteral("DestFields"), QStringLiteral("Fields")));
}

bool TTableDestOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TTableDestOptions>(other);
    return that && FSchemaOptions->Equals(*that->FSchemaOptions) && FTableOptions->Equals(*that->FTableOptions)
           && TDestOptions::Equals(other);
}

QString TTableDestOptions::Describe() const
{
    QStringList lines{TDestOptions::Describe(), QStringLiteral("Dest Field Type:")};
    for (const QString& column : FTable->ColumnNames())
        lines << column + QLatin1Char('=') + FieldTypeName(FTable->FieldTypes.Find(column).value_or(TFieldType::ftUnknown));
    lines << QStringLiteral("Dest All Field DB Type:");
    for (const QString& column : FTable->TableColumns)
        lines << column + QLatin1Char('=') + FTable->ColumnDBTypes.Value(column);
    return lines.join(QStringLiteral("\r\n"));
}

void TTableDestOptions::CreateWriters()
{
    if (TDBConvertObjectFactory* destination = Destination())
        FDBWriter = destination->CreateWriter();
    FSqlWriter = std::make_unique<TSqlWriter>();
}

void TTableDestOptions::FreeWriters()
{
    TDestOptions::FreeWriters();
    FDBWriter.reset();
    FSqlWriter.reset();
}

void TTableDestOptions::ChooseWriter()
{
    if (GetTableName().isEmpty())
        throw Exception(QStringLiteral("The session names no destination table: DestTable is empty."));
    if (!FTableOptions->SaveToSqlFile.isEmpty()) {
        if (!FSqlWriter)
            FSqlWriter = std::make_unique<TSqlWriter>();
        FSqlWriter->SetFileName(FTableOptions->SaveToSqlFile);
        FSqlWriter->SetEncoding(FTableOptions->SqlToSqlEncoding);
        FSqlWriter->SetTableStruct(*FTable);
        SetWriter(std::move(FSqlWriter));
        return;
    }
    if (!FDBWriter) {
        TDBConvertObjectFactory* destination = Destination();
        if (!destination)
            throw Exception(QStringLiteral("TTableDestOptions.ChooseWriter: no destination database is connected."));
        FDBWriter = destination->CreateWriter();
    }
    FDBWriter->SetTableStruct(*FTable);
    SetWriter(std::move(FDBWriter));
}

QString TTableDestOptions::OutputFile() const
{
    return ExpandFileNamePattern(FTableOptions->SaveToSqlFile, QDateTime::currentDateTime());
}

bool TTableDestOptions::CanConvert() const
{
    return FTableOptions->LoadType.compare(QLatin1String("Struct Only"), Qt::CaseInsensitive) != 0;
}

QString TTableDestOptions::GetDescription() const
{
    const TDBConvertObjectFactory* destination = Destination();
    QString text = QStringLiteral("DB: ") + (destination ? destination->ConnectionDescription() : QString())
                   + QStringLiteral(", Table: ");
    if (!FSchemaOptions->Schema.trimmed().isEmpty())
        text += FSchemaOptions->Schema + QLatin1Char('.');
    return text + FTableOptions->TableName;
}

QString TTableDestOptions::GetTableName() const
{
    return FTableOptions->TableName.trimmed();
}

void TTableDestOptions::MapAllColumns()
{
    ClearFields();
    for (const QString& column : FTable->TableColumns)
        AddField(column, QStringLiteral("Auto Detect"), QString(), false);
}

bool TTableDestOptions::AcceptsFormat(const QString& field) const
{
    return FDateMatcher->IsDateColumn(field);
}

QString TTableDestOptions::CheckOptions() const
{
    const TDestTableOptions& table = *FTableOptions;
    if (table.TableName.trimmed().isEmpty())
        return QStringLiteral("select table name");
    if (table.LoadType.isEmpty())
        return QStringLiteral("select load type");
    if (table.IsKeyedLoad() && table.UpdateKey.trimmed().isEmpty())
        return QStringLiteral("select update key");
    if (!table.UpdateKey.isEmpty() && !FieldNames.contains(table.UpdateKey, Qt::CaseInsensitive))
        return QStringLiteral("Please check Update Key: ") + table.UpdateKey;
    return {};
}

}  // namespace quillmar

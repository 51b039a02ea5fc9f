/*
 * Keeps a destination table's session options in three parts: schema, table (load type, update
 * key, SQL file) and mapped fields. Each part is saved, loaded and compared through a table of
 * option fields. ChooseWriter hands over either a SQL script writer, when SaveToSqlFile is set, or
 * the destination's database writer, each given the shared table struct. The table options hold
 * their own copy of the schema, which is refreshed after each load.
 */
#include "dbwrite/TableDestOptions.h"

#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/SqlWriter.h"
#include "dbwrite/UniDBWriter.h"
#include "foundation/Exceptions.h"
#include "foundation/OptionFields.h"

namespace quillmar {

namespace {

// The position is the number stored under LoadType, so the order must match ParseLoadTypeIndex's
// message and REPLACE_INDEX.
const QStringList LOAD_TYPES = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                QStringLiteral("Upsert")};
const int REPLACE_INDEX = 1;

int LoadTypeIndex(const QString& loadType)
{
    for (int i = 0; i < LOAD_TYPES.size(); ++i) {
        // The match ignores case; -1 means none of the four.
        if (LOAD_TYPES.at(i).compare(loadType, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The "LoadType" key: 0 (the default) to 3. Any other value would load in a
// way the session does not say, so it is refused.
int ParseLoadTypeIndex(const QString& value)
{
    // Example: empty gives 0 (Append) and " 2 " gives Update, while "4", "-1" and "Update" raise.
    const QString text = value.trimmed();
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

// A load type that is none of the four (an empty one) is stored as Replace.
QString LoadTypeText(const QString& loadType)
{
    const int index = LoadTypeIndex(loadType);
    // Example: "upsert" is stored as "3", while "" or "Struct Only" is stored as "1".
    return QString::number(index < 0 ? REPLACE_INDEX : index);
}

// Older sessions named the keys without "Dest".
const TOptionFields<TDestSchemaOptions>& SchemaFields()
{
    static const TOptionFields<TDestSchemaOptions> fields = {
        TOptionField<TDestSchemaOptions>::Text("DestSchema", &TDestSchemaOptions::Schema, {}, "Schema"),
    };
    return fields;
}

using TTableField = TOptionField<TDestTableOptions>;
// The keys, in the order they are written. The load type is stored by its
// number; the update key only for a keyed load. Schema is a copy of the
// schema options' value, which they store and compare.
const TOptionFields<TDestTableOptions>& TableFields()
{
    // On load, the number is turned back into its canonical name, so "2" becomes "Update".
    // Equality compares the LoadType texts exactly.
    static const TOptionFields<TDestTableOptions> fields = {
        TTableField::Text("DestTable", &TDestTableOptions::TableName, {}, "Table"),
        TTableField::Coded(
            "LoadType", [](const TDestTableOptions& o) { return LoadTypeText(o.LoadType); },
            [](TDestTableOptions& o, const QString& text) { o.LoadType = LOAD_TYPES.at(ParseLoadTypeIndex(text)); },
            [](const TDestTableOptions& a, const TDestTableOptions& b) { return a.LoadType == b.LoadType; }),
        TTableField::Text("UpdateKey", &TDestTableOptions::UpdateKey).WrittenWhen(&TDestTableOptions::IsKeyedLoad),
        TTableField::Text("SaveToSqlFile", &TDestTableOptions::SaveToSqlFile),
        TTableField::Text("SqlToSqlEncoding", &TDestTableOptions::SqlToSqlEncoding),
    };
    return fields;
}

// The key after the schema's and the table's, "Fields" in older sessions.
// Mapped fields compare by name, format and NULLIF text; the column types
// written with them come from the database.
const TOptionFields<TTableDestOptions>& DestFields()
{
    // The mapped fields compare through the base options' Equals; "Fields" is the older key.
    static const TOptionFields<TTableDestOptions> fields = {
        TOptionField<TTableDestOptions>::Coded(
            "DestFields", [](const TTableDestOptions& o) { return o.DestFieldsText(); },
            [](TTableDestOptions& o, const QString& text) { o.ParseDestFields(text); },
            [](const TTableDestOptions& a, const TTableDestOptions& b) { return a.TDestOptions::Equals(b); }, "Fields"),
    };
    return fields;
}

}  // namespace

void TDestSchemaOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    SchemaFields().SaveToFile(*this, fileName, sectionName);
}

void TDestSchemaOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    SchemaFields().LoadFromFile(*this, fileName, sectionName);
}

bool TDestSchemaOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TDestSchemaOptions>(other);
    // A model of another class makes AsSameClass give null, so the result is false.
    return that && SchemaFields().Equal(*this, *that);
}

bool TDestTableOptions::IsKeyedLoad() const
{
    // Only Update and Upsert, in any case, need an update key.
    return LoadType.compare(QLatin1String("Update"), Qt::CaseInsensitive) == 0
           || LoadType.compare(QLatin1String("Upsert"), Qt::CaseInsensitive) == 0;
}

void TDestTableOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TableFields().SaveToFile(*this, fileName, sectionName);
}

void TDestTableOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    TableFields().LoadFromFile(*this, fileName, sectionName);
}

bool TDestTableOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TDestTableOptions>(other);
    return that && TableFields().Equal(*this, *that);
}

TTableDestOptions::TTableDestOptions()
    : FSchemaOptions(std::make_unique<TDestSchemaOptions>()),
      FTableOptions(std::make_unique<TDestTableOptions>()),
      FTable(std::make_unique<TDBTableStruct>()),
      FDateMatcher(std::make_unique<TTableDateFormatMatcher>(*FTable))
{
    // The schema is copied so the table options start with the same schema as the schema options.
    FTableOptions->Schema = FSchemaOptions->Schema;
}

TTableDestOptions::~TTableDestOptions() = default;

TDBConvertObjectFactory* TTableDestOptions::Destination() const
{
    // The object's own destination wins; otherwise the factory's global one is used, which may be
    // null.
    return FDestination ? FDestination : TDBConvertObjectFactory::Destination();
}

void TTableDestOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    // All three parts are written into the same section: schema, table, then fields.
    FSchemaOptions->SaveToFile(fileName, sectionName);
    FTableOptions->SaveToFile(fileName, sectionName);
    DestFields().SaveToFile(*this, fileName, sectionName);
}

void TTableDestOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    FSchemaOptions->LoadFromFile(fileName, sectionName);
    FTableOptions->LoadFromFile(fileName, sectionName);
    // The copy is repeated after loading, so the table options carry and compare the loaded
    // schema.
    FTableOptions->Schema = FSchemaOptions->Schema;
    DestFields().LoadFromFile(*this, fileName, sectionName);
}

bool TTableDestOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TTableDestOptions>(other);
    return that && FSchemaOptions->Equals(*that->FSchemaOptions) && FTableOptions->Equals(*that->FTableOptions)
           && DestFields().Equal(*this, *that);
}

QString TTableDestOptions::Describe() const
{
    // The description lists, in order, the base description, then each mapped column with its
    // field type name, then every table column with its database type text, all joined by CRLF.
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
    // Without a destination no database writer is made, but the SQL writer always is.
    if (TDBConvertObjectFactory* destination = Destination())
        FDBWriter = destination->CreateWriter();
    FSqlWriter = std::make_unique<TSqlWriter>();
}

void TTableDestOptions::FreeWriters()
{
    // The base writers are freed first, then both writers held here.
    TDestOptions::FreeWriters();
    FDBWriter.reset();
    FSqlWriter.reset();
}

void TTableDestOptions::ChooseWriter()
{
    if (GetTableName().isEmpty())
        throw Exception(QStringLiteral("The session names no destination table: DestTable is empty."));
    // A SQL file name wins over the database, even when a database is connected.
    if (!FTableOptions->SaveToSqlFile.isEmpty()) {
        if (!FSqlWriter)
            FSqlWriter = std::make_unique<TSqlWriter>();
        FSqlWriter->SetFileName(FTableOptions->SaveToSqlFile);
        FSqlWriter->SetEncoding(FTableOptions->SqlToSqlEncoding);
        FSqlWriter->SetTableStruct(*FTable);
        // The writer is moved out, leaving FSqlWriter empty, so a later call builds a new one.
        SetWriter(std::move(FSqlWriter));
        return;
    }
    // Like the SQL writer, the database writer is moved out below, so each call after the first
    // makes a new one.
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
    // The file name pattern is expanded with the current date and time, so two calls can give
    // different names.
    return ExpandFileNamePattern(FTableOptions->SaveToSqlFile, QDateTime::currentDateTime());
}

bool TTableDestOptions::CanConvert() const
{
    // Only "Struct Only", in any case, stops the conversion.
    return FTableOptions->LoadType.compare(QLatin1String("Struct Only"), Qt::CaseInsensitive) != 0;
}

QString TTableDestOptions::GetDescription() const
{
    const TDBConvertObjectFactory* destination = Destination();
    // The DB part is empty when no destination is set, and the schema prefix appears only when the
    // schema is not blank.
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
    // The mapping is replaced by every table column, each with the "Auto Detect" format and the
    // remaining arguments empty or false.
    for (const QString& column : FTable->TableColumns)
        AddField(column, QStringLiteral("Auto Detect"), QString(), false);
}

bool TTableDestOptions::AcceptsFormat(const QString& field) const
{
    // Only columns the date matcher takes for dates accept a format.
    return FDateMatcher->IsDateColumn(field);
}

QString TTableDestOptions::CheckOptions() const
{
    const TDestTableOptions& table = *FTableOptions;
    // The first failing check's message is returned; an empty text means the options are complete.
    if (table.TableName.trimmed().isEmpty())
        return QStringLiteral("select table name");
    if (table.LoadType.isEmpty())
        return QStringLiteral("select load type");
    if (table.IsKeyedLoad() && table.UpdateKey.trimmed().isEmpty())
        return QStringLiteral("select update key");
    // An update key that is set must be among the mapped field names, in any case, even for a load
    // that does not use it.
    if (!table.UpdateKey.isEmpty() && !FieldNames.contains(table.UpdateKey, Qt::CaseInsensitive))
        return QStringLiteral("Please check Update Key: ") + table.UpdateKey;
    return {};
}

}  // namespace quillmar

/*
 * Answers questions about a database's tables, views, columns and indexes through the connection
 * set with SetConnection. The base class builds statement text and quoted names, and reads indexes
 * through the access layer's metadata. TUniDBDictionary fills table info from metadata columns.
 * Every metadata lookup first turns the names into catalogue spelling: the kind's NormalizeName,
 * then CatalogueName. Statement text, in contrast, quotes every part with QualifiedName.
 */
#include "schema/DBDictionary.h"

#include "access/DbConnection.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "connection/RecentDatabases.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"

namespace quillmar {

namespace {

// A name written in double quotes with its inner quotes doubled, as typed
// into a session; anything else is a name as the catalogue spells it.
bool IsQuotedName(const QString& name)
{
    // At least three characters are needed, so a lone quote or an empty pair of quotes is not a
    // quoted name.
    if (name.size() < 3 || !name.startsWith(QLatin1Char('"')) || !name.endsWith(QLatin1Char('"')))
        return false;
    // For "a""b", the inner text a""b loses its doubled quotes and leaves ab, so the name counts
    // as quoted. For "a"b", a stray quote remains and it does not.
    return !name.mid(1, name.size() - 2).remove(QStringLiteral("\"\"")).contains(QLatin1Char('"'));
}

// Every character of a catalogue name counts, blanks and quotes included:
// trimming or unquoting it could name another table.
QString QuoteName(const QString& name)
{
    if (IsQuotedName(name))
        return name;
    QString inner = name;
    // For my"t, this gives "my""t"; for Orders, it gives "Orders".
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Names as the catalogue compares them: unquoted.
TMetaRestrictions Restrictions(const TDBDictionary& dictionary, const QString& schema, const QString& table,
                               const QString& tableType = QString())
{
    // Each name is normalised by the kind first and then unquoted, so "Orders" and Orders look up
    // the same catalogue entry.
    return {TDBDictionary::CatalogueName(dictionary.NormalizeName(schema)),
            TDBDictionary::CatalogueName(dictionary.NormalizeName(table)), tableType};
}

// These texts are also written into Uniqueness and compared by GetUniqueKeyColumns, so both must
// use the same spelling.
const QString Unique = QStringLiteral("UNIQUE");
const QString NonUnique = QStringLiteral("NON_UNIQUE");

}  // namespace

TDbConnection& TDBDictionary::Connection() const
{
    // Any lookup made before SetConnection fails here instead of dereferencing null.
    if (!FConnection)
        throw Exception(QStringLiteral("The data dictionary has no connection."));
    return *FConnection;
}

void TDBDictionary::GetIndexes(const QString& schema, const QString& table, TTableInfo& info)
{
    const TMetaRestrictions restrictions = Restrictions(*this, schema, table);
    // Two metadata queries run: one sets each index's uniqueness, the other adds its columns.
    const std::unique_ptr<TDbMetaData> metaData = Connection().CreateMetaData();
    for (const TMetaIndex& index : metaData->GetIndexes(restrictions))
        info.Uniqueness.SetValue(index.IndexName, index.Unique ? Unique : NonUnique);
    for (const TMetaIndexColumn& column : metaData->GetIndexColumns(restrictions))
        info.AddIndexColumn(column.IndexName, column.ColumnName);
}

void TDBDictionary::GetPrimaryKeys(const QString& schema, const QString& table, TTableInfo& info)
{
    // The base adds no primary keys; kinds that know them override this.
    Q_UNUSED(schema);
    Q_UNUSED(table);
    Q_UNUSED(info);
}

QStringList TDBDictionary::GetUniqueKeyColumns(const QString& schema, const QString& table)
{
    TTableInfo info;
    GetIndexes(schema, table, info);
    QStringList columns;
    for (const auto& [index, uniqueness] : info.Uniqueness) {
        const QString indexColumns = info.Indexes.Value(index);
        // An index whose column text holds a comma spans several columns and is skipped, so only
        // single-column unique indexes are returned.
        if (uniqueness == Unique && !indexColumns.contains(QLatin1Char(',')))
            columns << indexColumns;
    }
    return columns;
}

QString TDBDictionary::GetDropTableText(const QString& schema, const QString& table) const
{
    return QStringLiteral("drop table ") + QualifiedName(schema, table);
}

bool TDBDictionary::HasSchemas() const
{
    // The dialect registered for the connection's provider answers this question.
    return CreateDBHelper(Connection().ProviderName())->HasSchemas();
}

QString TDBDictionary::GetSelectAllText(const QString& schema, const QString& table) const
{
    return QStringLiteral("select * from ") + QualifiedName(schema, table);
}

QString TDBDictionary::GetCountText(const QString& schema, const QString& table) const
{
    return QStringLiteral("select count(1) from ") + QualifiedName(schema, table);
}

QStringList TDBDictionary::GetFieldNames(const QString& schema, const QString& table)
{
    // The false condition returns no rows, only the result's columns.
    const QString sql = GetSelectAllText(schema, table) + QStringLiteral(" where 1=0");
    TLog::Global().Info(QStringLiteral("TDBDictionary.GetFieldNames: ") + sql);
    const std::unique_ptr<TDbQuery> query = Connection().CreateQuery();
    // A failed open is logged at debug level and yields an empty list instead of an exception.
    try {
        query->SetParamCheck(false);
        query->SetSQL(sql);
        query->Open();
        return query->FieldNames();
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TDBDictionary.GetFieldNames: ") + e.Message());
    }
    return {};
}

QString TDBDictionary::QualifiedName(const QString& schema, const QString& table)
{
    const QString quotedTable = QuoteName(table);
    // A schema of only blanks counts as none. ("sales", "my table") gives "sales"."my table".
    if (schema.trimmed().isEmpty())
        return quotedTable;
    return QuoteName(schema) + QLatin1Char('.') + quotedTable;
}

QString TDBDictionary::CatalogueName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return {};
    // An unquoted name is returned with every character, blanks included; "a""b" becomes a"b.
    if (!IsQuotedName(name))
        return name;
    return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString TUniDBDictionary::GetConnectionDescription() const
{
    return ConnectionDescription(Connection().Params());
}

QStringList TUniDBDictionary::GetTableNames(const QString& schema, const QString& tableType)
{
    QStringList names;
    // Only the schema and table type restrict this lookup; the table name is left empty so that
    // every table of that type is listed.
    for (const TMetaTable& table : Connection().CreateMetaData()->GetTables(Restrictions(*this, schema, QString(), tableType)))
        names << table.TableName;
    return names;
}

QStringList TUniDBDictionary::GetTables(const QString& schema)
{
    return GetTableNames(schema, QStringLiteral("TABLE"));
}

QStringList TUniDBDictionary::GetViews(const QString& schema)
{
    return GetTableNames(schema, QStringLiteral("VIEW"));
}

TNameValueList TUniDBDictionary::GetDBFieldTypes(const QString& schema, const QString& table)
{
    TNameValueList types;
    const TMetaRestrictions restrictions = Restrictions(*this, schema, table);
    for (const TMetaColumn& column : Connection().CreateMetaData()->GetColumns(restrictions))
        types.Append(column.ColumnName, column.DataType);
    return types;
}

std::unique_ptr<TTableInfo> TUniDBDictionary::GetTableInfo(const QString& schema, const QString& table)
{
    TLog::Global().Info(ClassName() + QStringLiteral(".GetTableInfo: ") + schema + QLatin1Char('.') + table);
    auto info = std::make_unique<TTableInfo>();
    info->Schema = schema;
    info->TableName = table;
    // A missing size becomes empty text, which ColumnTypeText reads as no size.
    const auto number = [](const std::optional<int>& value) { return value ? QString::number(*value) : QString(); };
    const TMetaRestrictions restrictions = Restrictions(*this, schema, table);
    for (const TMetaColumn& column : Connection().CreateMetaData()->GetColumns(restrictions)) {
        info->FieldNames << column.ColumnName;
        info->FieldTypes.SetValue(column.ColumnName,
                                  ColumnTypeText(column.DataType, number(column.DataLength), number(column.DataPrecision),
                                                 number(column.DataScale)));
        // Not-null is recorded as "-1" and nullable as "0".
        info->NotNulls.SetValue(column.ColumnName, column.Nullable ? QStringLiteral("0") : QStringLiteral("-1"));
        info->DefaultValues.SetValue(column.ColumnName, column.DefaultValue);
        // Every column starts as "No"; GetIndexes then adds index names to the same list.
        info->Uniqueness.SetValue(column.ColumnName, QStringLiteral("No"));
    }
    GetIndexes(schema, table, *info);
    GetPrimaryKeys(schema, table, *info);
    return info;
}

QString ColumnTypeText(const QString& dataType, const QString& charLength, const QString& precision,
                       const QString& scale)
{
    const QString type = dataType.toLower();
    // A number column always gets precision and scale: precision 10 and scale 2 give number(10,2).
    if (type == QLatin1String("number"))
        return type + QLatin1Char('(') + precision + QLatin1Char(',') + scale + QLatin1Char(')');
    // A numeric or decimal column with precision 8 and no scale gives numeric(8,0).
    if ((type == QLatin1String("numeric") || type == QLatin1String("decimal")) && !precision.isEmpty())
        return type + QLatin1Char('(') + precision + QLatin1Char(',') + (scale.isEmpty() ? QStringLiteral("0") : scale) + QLatin1Char(')');
    // The test matches any type containing "char", such as varchar2 or nvarchar: varchar2 with
    // length 30 gives varchar2(30).
    if (type.contains(QLatin1String("char")) && !charLength.isEmpty())
        return type + QLatin1Char('(') + charLength + QLatin1Char(')');
    return type;
}

}  // namespace quillmar

#include "schema/DelphiFieldTypeMap.h"

#include "connection/DbKindName.h"
#include "foundation/Config.h"

namespace quillmar {

namespace {

TNameValueList Table(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    TNameValueList table;
    for (const auto& [generic, type] : entries)
        table.Append(QLatin1String(generic), QLatin1String(type));
    return table;
}

enum class TKind { None, Oracle, Sqlite, Postgres };

TKind KindOf(const QString& typeName)
{
    const QString normalised = NormalizeDbTypeName(typeName.trimmed());
    if (normalised.compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0)
        return TKind::Oracle;
    if (normalised == QLatin1String("Sqlite"))
        return TKind::Sqlite;
    if (normalised == QLatin1String("Postgres"))
        return TKind::Postgres;
    return TKind::None;
}

const QString Unknown = QStringLiteral("unknown");

}  // namespace

TDelphiFieldTypeMap::TDelphiFieldTypeMap()
    : FOracle(Table({{"integer", "number"},
                     {"largeint", "number"},
                     {"bytes", "blob"},
                     {"boolean", "number(1)"},
                     {"string", "varchar2(255)"},
                     {"datetime", "date"},
                     {"date", "date"},
                     {"time", "date"},
                     {"float", "number"},
                     {"blob", "blob"},
                     {"widestring", "nvarchar2(255)"},
                     {"memo", "clob"},
                     {"unknown", "varchar2(255)"},
                     {"timestamp", "timestamp"}})),
      // SQLite keeps any value in any column; the declared names are the
      // ones its driver reads back as the matching field types.
      FSqlite(Table({{"integer", "integer"},
                     {"largeint", "integer"},
                     {"bytes", "blob"},
                     {"boolean", "boolean"},
                     {"string", "varchar(255)"},
                     {"datetime", "datetime"},
                     {"date", "date"},
                     {"time", "time"},
                     {"float", "real"},
                     {"blob", "blob"},
                     {"widestring", "nvarchar(255)"},
                     {"memo", "text"},
                     {"unknown", "varchar(255)"},
                     {"timestamp", "timestamp"}})),
      // Sampled whole numbers can exceed 32 bits (JSON identifiers), and
      // sampled decimals keep their digits in numeric.
      FPostgres(Table({{"integer", "bigint"},
                       {"largeint", "bigint"},
                       {"bytes", "bytea"},
                       {"boolean", "boolean"},
                       {"string", "varchar(255)"},
                       {"datetime", "timestamp"},
                       {"date", "date"},
                       {"time", "time"},
                       {"float", "numeric"},
                       {"blob", "bytea"},
                       {"widestring", "varchar(255)"},
                       {"memo", "text"},
                       {"unknown", "varchar(255)"},
                       {"timestamp", "timestamp"}})),
      FDefaultFieldType(TConfig::DefaultFieldType().trimmed())
{
}

void TDelphiFieldTypeMap::SelectDatabase(const QString& typeName)
{
    FSelectedKind = typeName;
    switch (KindOf(typeName)) {
    case TKind::Oracle: FSelected = &FOracle; break;
    case TKind::Sqlite: FSelected = &FSqlite; break;
    case TKind::Postgres: FSelected = &FPostgres; break;
    case TKind::None: FSelected = nullptr; break;
    }
}

QString TDelphiFieldTypeMap::GenericName(const QString& fieldTypeName)
{
    return fieldTypeName.toLower().remove(QLatin1String("ft"));
}

bool TDelphiFieldTypeMap::DefaultAppliesToSelection() const
{
    if (FDefaultFieldType.isEmpty())
        return false;
    return FSelected == &FOracle || OfferedTypeNames(FSelectedKind).contains(FDefaultFieldType, Qt::CaseInsensitive);
}

QString TDelphiFieldTypeMap::MapFieldType(const QString& fieldTypeName) const
{
    if (!FSelected)
        return {};
    const QString generic = GenericName(fieldTypeName);
    if (generic == QLatin1String("string") && DefaultAppliesToSelection())
        return FDefaultFieldType;
    const QString type = FSelected->Value(generic);
    return type.isEmpty() ? FSelected->Value(Unknown) : type;
}

QStringList OfferedTypeNames(const QString& typeName)
{
    switch (KindOf(typeName)) {
    case TKind::Oracle:
        return {QStringLiteral("binary_double"), QStringLiteral("binary_float"), QStringLiteral("blob"),
                QStringLiteral("clob"), QStringLiteral("char(255)"), QStringLiteral("date"), QStringLiteral("long"),
                QStringLiteral("long raw"), QStringLiteral("nclob"), QStringLiteral("number"),
                QStringLiteral("nvarchar2(255)"), QStringLiteral("raw(2000)"), QStringLiteral("timestamp"),
                QStringLiteral("timestamp with local time zone"), QStringLiteral("timestamp with time zone"),
                QStringLiteral("varchar2(255)")};
    case TKind::Sqlite:
        return {QStringLiteral("blob"),     QStringLiteral("boolean"), QStringLiteral("date"),
                QStringLiteral("datetime"), QStringLiteral("integer"), QStringLiteral("numeric"),
                QStringLiteral("nvarchar(255)"), QStringLiteral("real"), QStringLiteral("text"),
                QStringLiteral("time"),     QStringLiteral("timestamp"), QStringLiteral("varchar(255)")};
    case TKind::Postgres:
        return {QStringLiteral("bigint"), QStringLiteral("boolean"), QStringLiteral("bytea"), QStringLiteral("date"),
                QStringLiteral("double precision"), QStringLiteral("integer"), QStringLiteral("numeric"),
                QStringLiteral("real"), QStringLiteral("smallint"), QStringLiteral("text"), QStringLiteral("time"),
                QStringLiteral("timestamp"), QStringLiteral("timestamp with time zone"), QStringLiteral("varchar(255)")};
    case TKind::None:
        break;
    }
    return {};
}

}  // namespace quillmar

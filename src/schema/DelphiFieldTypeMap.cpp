/*
 * Keeps each database kind's column types in a process-wide table filled by RegisterFieldTypes.
 * TDelphiFieldTypeMap selects one kind and turns source field-type names into that kind's column
 * types. The configured default text type stands in for "string" whenever the kind allows it.
 */
#include "schema/DelphiFieldTypeMap.h"

#include "access/DbKindName.h"
#include "foundation/Config.h"

#include <QHash>

namespace quillmar {

namespace {

// Keyed by DbKindKey.
QHash<QString, TKindFieldTypes>& Kinds()
{
    // A function-local static, so the table exists before the first registration.
    static QHash<QString, TKindFieldTypes> kinds;
    return kinds;
}

const TKindFieldTypes* FieldTypesOf(const QString& typeName)
{
    // DbKindKey is applied on both insert and lookup, so spellings it normalises to the same key
    // find the same entry.
    const auto found = Kinds().constFind(DbKindKey(typeName));
    return found == Kinds().constEnd() ? nullptr : &*found;
}

const QString Unknown = QStringLiteral("unknown");

}  // namespace

void RegisterFieldTypes(const QString& kind, TKindFieldTypes types)
{
    // Registering a kind again replaces its entry.
    Kinds().insert(DbKindKey(kind), std::move(types));
}

// The default is trimmed once here, and again in SetDefaultFieldType.
TDelphiFieldTypeMap::TDelphiFieldTypeMap() : FDefaultFieldType(TConfig::DefaultFieldType().trimmed()) {}

void TDelphiFieldTypeMap::SelectDatabase(const QString& typeName)
{
    FSelected = FieldTypesOf(typeName);
}

QString TDelphiFieldTypeMap::GenericName(const QString& fieldTypeName)
{
    // For example, "ftWideString" becomes "widestring".
    return fieldTypeName.toLower().remove(QLatin1String("ft"));
}

bool TDelphiFieldTypeMap::DefaultAppliesToSelection() const
{
    if (FDefaultFieldType.isEmpty())
        return false;
    // Callers must check FSelected first, as MapFieldType does, because it is dereferenced here.
    return FSelected->TakesAnyDefaultTextType || FSelected->Offered.contains(FDefaultFieldType, Qt::CaseInsensitive);
}

QString TDelphiFieldTypeMap::MapFieldType(const QString& fieldTypeName) const
{
    if (!FSelected)
        return {};
    const QString generic = GenericName(fieldTypeName);
    // Only "string" can take the default; "widestring" and "memo" keep the kind's own types.
    if (generic == QLatin1String("string") && DefaultAppliesToSelection())
        return FDefaultFieldType;
    const QString type = FSelected->Types.Value(generic);
    // A name missing from the table, for example "ftVariant", gets the "unknown" entry.
    return type.isEmpty() ? FSelected->Types.Value(Unknown) : type;
}

QStringList OfferedTypeNames(const QString& typeName)
{
    const TKindFieldTypes* types = FieldTypesOf(typeName);
    return types ? types->Offered : QStringList();
}

}  // namespace quillmar

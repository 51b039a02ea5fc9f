// How the value a path leads to becomes columns and rows: names and values
// of nested objects down to Sublevel levels, the child names of the wizard
// tree, and the texts values become.
#include "json/JsonReader.h"

#include "foundation/Exceptions.h"
#include "json/JsonParser.h"

#include <algorithm>

namespace quillmar {

namespace {

// Arrays of objects take their column names from this many elements.
constexpr int ColumnNameElements = 10;

bool IsContainer(const TdwsJSONValue& value)
{
    return value.Kind() == TdwsJSONValueKind::Object || value.Kind() == TdwsJSONValueKind::Array;
}

bool StartsWithObject(const TdwsJSONValue& array)
{
    return array.ElementCount() > 0 && TJsonRef(array.Elements(0)).Kind() == TdwsJSONValueKind::Object;
}

QString MemberName(const QString& prefix, QStringView member)
{
    if (prefix.isEmpty())
        return member.toString();
    QString name;
    name.reserve(prefix.size() + 1 + member.size());
    name.append(prefix).append(QLatin1Char('.')).append(member);
    return name;
}

}  // namespace

QString ValueText(const TdwsJSONValue* value)
{
    if (!value)
        return QStringLiteral("Undefined");
    return IsContainer(*value) ? value->ToString() : value->AsString();
}

void TJsonReader::FailTooDeep() const
{
    throw Exception(QStringLiteral("The JSON data nests deeper than %1 levels, the most that can be flattened into "
                                   "columns (Sublevel is %2); choose a Sublevel of at most %1")
                        .arg(MaxFlattenedLevels)
                        .arg(FSublevel));
}

void TJsonReader::CheckFlattenDepth(int level) const
{
    if (FSublevel - level + 1 >= MaxFlattenedLevels)
        FailTooDeep();
}

void TJsonReader::BuildColumns()
{
    if (ReadsRecords())
        BuildRecordColumnNames(FColumns);
    else
        BuildColumnNames(QString(), FCurrent, FSublevel, FColumns);
    for (const QString& name : std::as_const(FRequiredColumns)) {
        if (!name.isEmpty() && !FColumns.contains(name, Qt::CaseInsensitive))
            FColumns.append(name);
    }
}

void TJsonReader::BuildColumnNames(const QString& prefix, const TdwsJSONValue* value, int level,
                                   QStringList& names) const
{
    if (!value)
        return;
    switch (value->Kind()) {
    case TdwsJSONValueKind::Array: {
        if (!StartsWithObject(*value)) {
            names.append(prefix.isEmpty() ? FSegmentName : prefix);
            return;
        }
        // Records need not all have the same members: the first few
        // elements together name the columns, each name once.
        TColumnNameUnion collected;
        const int count = std::min(value->ElementCount(), ColumnNameElements);
        for (int i = 0; i < count; ++i)
            AddRecordNames(prefix, value->Elements(i), level, collected);
        names += collected.Names();
        return;
    }
    case TdwsJSONValueKind::Object:
        for (const TdwsJSONPair& pair : static_cast<const TdwsJSONObject*>(value)->Pairs()) {
            const QString name = MemberName(prefix, pair.Name());
            if (level < 2 || !IsContainer(*pair.Value())) {
                names.append(name);
            } else {
                CheckFlattenDepth(level);
                BuildColumnNames(name, pair.Value(), level - 1, names);
            }
        }
        return;
    default:
        names.append(FSegmentName);
        return;
    }
}

void TJsonReader::BuildRecordColumnNames(QStringList& names)
{
    // As for an array of records: the first few records together name the
    // columns, whatever the layout. The first record is the one the reader
    // stands on; one that cannot be flattened fails the opening.
    TColumnNameUnion collected;
    AddRecordNames(QString(), FCurrent, FSublevel, collected);
    for (int i = 1; i < ColumnNameElements && ReadRecord(i); ++i) {
        try {
            const auto record = FObjectReader->ParseRecord();
            AddRecordNames(QString(), record.get(), FSublevel, collected);
        } catch (const Exception&) {
            // A later record that cannot be parsed or flattened is reported
            // with its line when the rows reach it.
        }
    }
    names += collected.Names();
}

void TJsonReader::AddRecordNames(const QString& prefix, const TdwsJSONValue* record, int level,
                                 TColumnNameUnion& collected) const
{
    // An array inside the array is one value, as FillValue stores it: only
    // objects are flattened.
    QStringList recordNames;
    if (TJsonRef(record).Kind() == TdwsJSONValueKind::Array)
        recordNames.append(prefix.isEmpty() ? FSegmentName : prefix);
    else
        BuildColumnNames(prefix, record, level, recordNames);
    collected.Add(recordNames);
}

void TJsonReader::BuildChildNames()
{
    FChildNames.clear();
    const TJsonRef current(FCurrent);
    if (IsRecordMode() || IsStreamed()) {
        FChildNames.append(QStringLiteral("{}"));
    } else if (current.Kind() == TdwsJSONValueKind::Object) {
        for (const TdwsJSONPair& pair : static_cast<const TdwsJSONObject*>(FCurrent)->Pairs())
            FChildNames.append(pair.Name().toString());
    } else if (current.Kind() == TdwsJSONValueKind::Array && StartsWithObject(*FCurrent)) {
        FChildNames.append(QStringLiteral("{}"));
    }
}

void TJsonReader::ClearRowValues()
{
    FRowValues.assign(static_cast<size_t>(FSlots.SlotCount()), nullptr);
}

void TJsonReader::FillValues()
{
    ClearRowValues();
    FCountingRow = FRowIndex >= FCountedRows;
    if (FCountingRow)
        FCountedRows = FRowIndex + 1;
    if (FChildPath) {
        FillChildValues();
        return;
    }
    // An element of a streamed array that is itself an array is one value,
    // as a scalar element is.
    if (IsStreamed() && TJsonRef(FCurrent).Kind() == TdwsJSONValueKind::Array) {
        StoreOwnValue(0, *FCurrent, FSlots.Records());
        return;
    }
    FillValue(0, FCurrent, FSublevel, FSlots.Records());
}

QStringView TJsonReader::OwnName(qsizetype prefixLength) const
{
    return prefixLength == 0 ? QStringView(FSegmentName) : QStringView(FNamePath).first(prefixLength);
}

void TJsonReader::FillValue(qsizetype prefixLength, const TdwsJSONValue* value, int level, TJsonPlaceSlots& place)
{
    if (!value)
        return;
    switch (value->Kind()) {
    case TdwsJSONValueKind::Array: {
        // Only the top level walks the rows; a nested array of objects
        // contributes its first element.
        const bool walksRows = level == FSublevel;
        const TdwsJSONValue* row = value->Elements(walksRows ? FRowIndex : 0);
        if (value->ElementCount() > 0 && TJsonRef(row).Kind() == TdwsJSONValueKind::Object) {
            if (!walksRows && value->ElementCount() > 1)
                NoteDroppedElements(QStringView(FNamePath).first(prefixLength));
            FillMembers(prefixLength, *row, level, place);
        } else
            StoreOwnValue(prefixLength, *value, place);
        return;
    }
    case TdwsJSONValueKind::Object:
        FillMembers(prefixLength, *value, level, place);
        return;
    default:
        StoreOwnValue(prefixLength, *value, place);
        return;
    }
}

void TJsonReader::FillMembers(qsizetype prefixLength, const TdwsJSONValue& object, int level, TJsonPlaceSlots& place)
{
    const auto& members = static_cast<const TdwsJSONObject&>(object);
    const int count = static_cast<int>(members.Count());
    if (count == 0)
        return;
    TJsonShapePlaces& places = place.MembersOf(members);
    for (int index = 0; index < count; ++index) {
        const TdwsJSONPair pair = members.Child(index);
        const TdwsJSONValue& member = *pair.Value();
        TJsonPlaceSlots& memberPlace = places.Member(index);
        if (level < 2 || !IsContainer(member)) {
            // The name is needed only the first time its shape is met here.
            StoreValue(memberPlace.OwnSlot([&] { return FSlots.SlotOf(MemberPath(prefixLength, pair.Name())); }),
                       member);
            continue;
        }
        CheckFlattenDepth(level);
        ExtendNamePath(prefixLength, pair.Name());
        FillValue(FNamePath.size(), &member, level - 1, memberPlace);
    }
}

QStringView TJsonReader::MemberPath(qsizetype prefixLength, QStringView name)
{
    // A member of the record itself is named by its own name.
    if (prefixLength == 0)
        return name;
    ExtendNamePath(prefixLength, name);
    return FNamePath;
}

void TJsonReader::ExtendNamePath(qsizetype prefixLength, QStringView name)
{
    // The prefix, ".", the member's name; what a nested member added
    // before goes.
    FNamePath.truncate(prefixLength);
    if (prefixLength > 0)
        FNamePath.append(u'.');
    FNamePath.append(name);
}

void TJsonReader::StoreOwnValue(qsizetype prefixLength, const TdwsJSONValue& value, TJsonPlaceSlots& place)
{
    StoreValue(place.OwnSlot([&] { return FSlots.SlotOf(OwnName(prefixLength)); }), value);
}

void TJsonReader::StoreValue(int slot, const TdwsJSONValue& value)
{
    if (slot >= 0)
        FRowValues[static_cast<size_t>(slot)] = &value;
}

}  // namespace quillmar

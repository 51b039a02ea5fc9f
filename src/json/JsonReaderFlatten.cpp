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
        StoreValue(FSegmentName, *FCurrent);
        return;
    }
    FillValue(0, FCurrent, FSublevel);
}

QStringView TJsonReader::OwnName(qsizetype prefixLength) const
{
    return prefixLength == 0 ? QStringView(FSegmentName) : QStringView(FNamePath).first(prefixLength);
}

void TJsonReader::FillValue(qsizetype prefixLength, const TdwsJSONValue* value, int level)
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
            FillMembers(prefixLength, *row, level);
        } else
            StoreValue(OwnName(prefixLength), *value);
        return;
    }
    case TdwsJSONValueKind::Object:
        FillMembers(prefixLength, *value, level);
        return;
    default:
        StoreValue(OwnName(prefixLength), *value);
        return;
    }
}

void TJsonReader::FillMembers(qsizetype prefixLength, const TdwsJSONValue& object, int level)
{
    for (const TdwsJSONPair& pair : static_cast<const TdwsJSONObject&>(object).Pairs()) {
        const TdwsJSONValue& member = *pair.Value();
        const bool flatten = level >= 2 && IsContainer(member);
        if (prefixLength == 0 && !flatten) {
            // The common case: a member of the record itself, looked up
            // without building its name.
            StoreValue(pair.Name(), member);
            continue;
        }
        // The prefix, ".", the member's name; what a nested member added
        // before goes.
        FNamePath.truncate(prefixLength);
        if (prefixLength > 0)
            FNamePath.append(u'.');
        FNamePath.append(pair.Name());
        if (!flatten) {
            StoreValue(FNamePath, member);
        } else {
            CheckFlattenDepth(level);
            FillValue(FNamePath.size(), &member, level - 1);
        }
    }
}

void TJsonReader::StoreValue(QStringView name, const TdwsJSONValue& value)
{
    const int slot = FSlots.SlotOf(name);
    if (slot >= 0)
        FRowValues[static_cast<size_t>(slot)] = &value;
}

}  // namespace quillmar

// Paths through every record: one row per element of an array in each
// record, with the scalar members of the enclosing objects beside it.
#include "json/JsonReader.h"

#include "foundation/Exceptions.h"
#include "foundation/StringUtil.h"
#include "json/JsonNodeCache.h"

#include <QFileInfo>

namespace quillmar {

namespace {

// Records whose rows name the columns, as the first records of a line
// layout do.
constexpr int ColumnNameRecords = 10;

// Only objects and arrays fail the test, so every other kind of value counts as scalar and can
// become a column of an enclosing record.
bool IsScalar(const TdwsJSONValue& value)
{
    return value.Kind() != TdwsJSONValueKind::Object && value.Kind() != TdwsJSONValueKind::Array;
}

}  // namespace

// The steps run in a fixed order. BuildChildColumns reads the first records to name the columns.
// FSlots.Build needs those finished columns. RestartChildRows then rewinds, so the first row comes
// again from record 0.
void TJsonReader::OpenChildRows()
{
    FExpander = std::make_unique<TJsonChildRows>(*FChildPath, FDataItem);
    FObjectReader = OpenStreamed(FChildPath->RecordMembers);
    // With no streamed reader for the record members, the whole file is read through the node
    // cache.
    if (!FObjectReader)
        FObjectReader = TJsonNodeCache::ReaderForFile(FileName());
    if (!FObjectReader->Root())
        throw Exception(QStringLiteral("The file is empty: ") + FileName());
    // A line-based file read as a whole holds its records on lines, so record members inside the
    // document cannot be followed.
    if (!IsStreamed() && FObjectReader->IsLineBased() && !FChildPath->RecordMembers.isEmpty())
        throw Exception(QStringLiteral("The data item \"%1\" names an array of records inside the document, but %2 "
                                       "holds one record per line: begin the data item with \"[]^*\"")
                            .arg(FDataItem, FileName()));
    FSegmentName = FChildPath->RowsName();
    // Takes the last '|'-separated part of the trimmed data item; for example "a|b|c" gives "c".
    FSegmentText = Trim(FDataItem).section(u'|', -1);
    // The row count stays unknown, because a record may expand to any number of rows.
    FRowCount = UnknownRowCount;
    BuildChildColumns();
    FSlots.Build(FColumns);
    // The rows' elements are the node's children, as those of an array.
    FChildNames.append(QStringLiteral("{}"));
    RestartChildRows();
    // When no record yields a row, the rows end at once with zero rows.
    if (!AdvanceChildRow()) {
        EndRows(0);
        return;
    }
    FillValues();
}

TJsonRef TJsonReader::ChildRecordArray() const
{
    // Follows the record members in order from the root; for example, members "data" and "items"
    // lead to root.data.items. The result may be of any kind, and the caller checks it.
    TJsonRef records(FObjectReader->Root());
    for (const QString& member : FChildPath->RecordMembers)
        records = records.Items(member);
    return records;
}

// Returns whether record index exists, and leaves it as the current value.
bool TJsonReader::ReadChildRecord(int index)
{
    FChildRecord = index;
    if (FObjectReader->IsLineBased()) {
        bool found = false;
        try {
            found = ReadRecord(index);
        } catch (const EInOutError&) {
            throw;
        } catch (const Exception&) {
            // What follows a streamed array's last element is wrong: the
            // rows end with this failure.
            EndRows(FRowIndex);
            throw;
        }
        if (!found)
            return false;
        ParseRecord(QStringLiteral("TJsonReader.Next"));
        return true;
    }
    // A document read as a whole: its array of records, or the one object
    // that stands for it.
    const TJsonRef records = ChildRecordArray();
    // A single object stands for a document of one record, so only index 0 finds it.
    if (records.Kind() == TdwsJSONValueKind::Object) {
        FCurrent = records.Value();
        return index == 0;
    }
    // A scalar, a missing member or an index past the end means there are no more records.
    if (records.Kind() != TdwsJSONValueKind::Array || index >= records.ElementCount())
        return false;
    FCurrent = records.Elements(index).Value();
    return true;
}

QString TJsonReader::RecordPlace() const
{
    // Counts from one: FChildRecord 0 shows as "record 1", with the file's name but not its
    // directory.
    return QStringLiteral("%1, record %2").arg(QFileInfo(FileName()).fileName()).arg(FChildRecord + 1);
}

void TJsonReader::ExpandChildRecord()
{
    try {
        FExpander->Expand(FCurrent, RecordPlace(), FChildRows);
        for (const TJsonChildRow& row : FChildRows) {
            // Each parent is checked, and so is each element that is an object, so that no member
            // name collides with the parent-column mark.
            for (const TdwsJSONValue* parent : row.Parents)
                CheckParentMark(*parent);
            if (TJsonRef(row.Element).Kind() == TdwsJSONValueKind::Object)
                CheckParentMark(*row.Element);
        }
    } catch (const Exception&) {
        // The record's rows are skipped as a whole; the next row comes from
        // the next record.
        FChildRows.clear();
        throw;
    }
}

void TJsonReader::CheckParentMark(const TdwsJSONValue& object) const
{
    // The value is cast to an object without a check, so callers pass only object values.
    for (const TdwsJSONPair& pair : static_cast<const TdwsJSONObject&>(object).Pairs()) {
        if (pair.Name().startsWith(ParentColumnMark))
            throw Exception(QStringLiteral("%1: the member \"%2\" begins with \"%3\", which marks the columns of the "
                                           "enclosing records on the data item \"%4\"; the columns cannot be told apart")
                                .arg(RecordPlace(), pair.Name().toString(), QString(ParentColumnMark), FDataItem));
    }
}

void TJsonReader::RestartChildRows()
{
    // Starts at -1 so that the next ReadChildRecord(FChildRecord + 1) reads record 0.
    FChildRecord = -1;
    FChildRows.clear();
    FChildPos = 0;
}

bool TJsonReader::AdvanceChildRow()
{
    // Before the first row FChildRecord is -1 and no rows are held.
    if (FChildRecord >= 0 && FChildPos + 1 < FChildRows.size()) {
        ++FChildPos;
        return true;
    }
    // Records that expand to no rows are skipped. For example, records that give 2, 0 and 1 rows
    // yield rows (0,0), (0,1) and (2,0). An expansion failure clears the rows and passes on, but
    // FChildRecord has already advanced, so the next call goes on with the next record.
    for (;;) {
        FChildRows.clear();
        FChildPos = 0;
        if (!ReadChildRecord(FChildRecord + 1))
            return false;
        ExpandChildRecord();
        if (!FChildRows.empty())
            return true;
    }
}

void TJsonReader::BuildChildColumns()
{
    // The first records name the columns: the parents' scalar members
    // first, the record's outermost, then those of the elements.
    std::vector<TColumnNameUnion> parentNames(FChildPath->Levels.size());
    TColumnNameUnion elementNames;
    int records = 0;
    // Stops at ColumnNameRecords records, or earlier at the first record that does not exist.
    for (; records < ColumnNameRecords && ReadChildRecord(records); ++records) {
        ExpandChildRecord();
        for (const TJsonChildRow& row : FChildRows) {
            for (size_t level = 0; level < row.Parents.size(); ++level) {
                // Counts levels from the element upward; for example, with three parents, level 0
                // is 3 up and level 2 is 1 up.
                const int levelsUp = static_cast<int>(row.Parents.size() - level);
                QStringList names;
                for (const TdwsJSONPair& pair : static_cast<const TdwsJSONObject*>(row.Parents[level])->Pairs()) {
                    if (IsScalar(*pair.Value()))
                        names.append(TJsonChildPath::ParentColumn(levelsUp, pair.Name()));
                }
                parentNames[level].Add(names);
            }
            // An element that is an array or a scalar gives the single column FSegmentName; an
            // object element is flattened down to FSublevel levels.
            AddRecordNames(QString(), row.Element, FSublevel, elementNames);
        }
    }
    if (records > 0 && !FExpander->FoundArray())
        throw Exception(QStringLiteral("The data item \"%1\" leads to no array \"%2\" in the first %3 records of %4")
                            .arg(FDataItem, FSegmentName)
                            .arg(records)
                            .arg(FileName()));
    for (const TColumnNameUnion& names : parentNames)
        FColumns += names.Names();
    FColumns += elementNames.Names();
    // Required columns that the sampled records lacked are added so that they still get a slot.
    // Empty names are skipped, and names are matched without regard to case.
    for (const QString& name : std::as_const(FRequiredColumns)) {
        if (!name.isEmpty() && !FColumns.contains(name, Qt::CaseInsensitive))
            FColumns.append(name);
    }
}

void TJsonReader::FillChildValues()
{
    const TJsonChildRow& row = FChildRows.at(FChildPos);
    const TdwsJSONValue* element = row.Element;
    // A null element stores nothing; only the parents' values fill the row.
    if (TJsonRef(element).Kind() == TdwsJSONValueKind::Object)
        FillMembers(0, *element, FSublevel, FSlots.Records());
    else if (element)
        StoreOwnValue(0, *element, FSlots.Records());
    for (size_t level = 0; level < row.Parents.size(); ++level) {
        const int levelsUp = static_cast<int>(row.Parents.size() - level);
        const auto& parent = *static_cast<const TdwsJSONObject*>(row.Parents[level]);
        const int count = static_cast<int>(parent.Count());
        if (count == 0)
            continue;
        TJsonShapePlaces& places = FSlots.Parents(levelsUp).MembersOf(parent);
        for (int index = 0; index < count; ++index) {
            const TdwsJSONPair pair = parent.Child(index);
            if (!IsScalar(*pair.Value()))
                continue;
            // The slot is settled once per parent shape and level, so the column name is built
            // only when a shape is first met. A slot of -1 means no column has that name, and
            // StoreValue ignores it.
            const int slot = places.Member(index).OwnSlot(
                [&] { return FSlots.SlotOf(TJsonChildPath::ParentColumn(levelsUp, pair.Name())); });
            StoreValue(slot, *pair.Value());
        }
    }
}

}  // namespace quillmar

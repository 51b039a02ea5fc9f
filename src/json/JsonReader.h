#pragma once

#include "json/JsonChildRows.h"
#include "json/JsonObjectReader.h"
#include "json/JsonReaderColumnSlots.h"
#include "json/JsonValue.h"
#include "source/FileReader.h"

#include <QStringList>


#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace quillmar {

// Turns a JSON file into rows of named text columns. The data-item path
// says where the records are: segments joined by "|", "{}" or "[]" first,
// member names, "^" before array indexes. The path "[]" (or none) reads the
// records of a line layout, or the elements of a root array, one per row
// ("record mode"); any other path reads the elements of the array it leads
// to, or one row for any other value ("value mode"). Objects are flattened
// into columns down to Sublevel levels, nested names joined by ".".
//
// A path with "^*" (see TJsonChildPath) reads every element of an array in
// every record, one row each, record by record in bounded memory. The
// scalar members of the enclosing objects become columns too, named with
// one "^" per level up ("^order_id").
//
// Rows read record by record (a line layout, a streamed array, a path
// through every record) are not counted ahead, which would read the file
// once more: RowCount is UnknownRowCount until they end, exact from then on.
class TJsonReader : public TFileReader {
public:
    TJsonReader();

    void Open() override;
    // The record reader stays in the cache.
    void Close() override {}
    int RowNo() const override { return FRowIndex + 1; }
    bool HasRow() const override { return FRowIndex < FRowCount; }
    void Next() override;
    void GotoIndex(int n) override;
    int RowCount() const override { return FRowCount; }
    QString ColumnValueNoFileName(int index) const override;
    // A scalar's text in the parsed record; containers are written out
    // when asked for.
    std::optional<QStringView> ColumnValueView(int index) const override;
    QStringList RunNotes() const override;
    // The rows are found by reading them: a pass that counts the file's
    // lines first would read it once more for nothing.
    bool CountsLines() const override { return false; }

    const QString& DataItem() const { return FDataItem; }
    void SetDataItem(const QString& path) { FDataItem = path; }
    int Sublevel() const { return FSublevel; }
    void SetSublevel(int levels) { FSublevel = levels; }
    // Names read from every record, columns even when the records that name
    // the columns lack them (the columns a session selected).
    void SetRequiredColumns(const QStringList& names) { FRequiredColumns = names; }

    // The names shown as children of the path's node in the wizard tree.
    const QStringList& ChildNames() const { return FChildNames; }
    // The last path segment as written.
    const QString& SegmentText() const { return FSegmentText; }
    const TdwsJSONValue* Current() const { return FCurrent; }

    // Opens with the path; true when it yields at least one column.
    bool TestDataItem(const QString& path);
    // Opens with "{}" and answers the document's first child name.
    QString GetDefaultDataItem();

    // Nested objects are flattened into columns down to this many levels
    // at most, however large Sublevel is: column names grow with the depth,
    // and so would the memory and the stack used to build them.
    static constexpr int MaxFlattenedLevels = 100;

private:
    bool IsRecordMode() const;
    // Record mode on a line layout, or a streamed array: each row is parsed
    // from its record.
    bool ReadsRecords() const;
    // The reader of the array the path leads to, element by element, when
    // the file is a whole document the path allows to stream; else nullptr.
    std::shared_ptr<TJsonObjectReader> OpenStreamed(const std::optional<QStringList>& members);
    bool IsStreamed() const;
    // Makes record index (from 0) current; false when the file has fewer.
    bool ReadRecord(int index);
    // The rows ran out: there are that many, and no row is current.
    void EndRows(int rows);
    void LocateDataItem();
    void LocateSegments();
    void CountRows();
    // The object reader's record count as a row count.
    int RecordRowCount() const;
    // Makes the object reader's current record the one the rows read.
    void ParseRecord(const QString& step);

    // The columns: those the value or the first records give, then the
    // required ones they lack.
    void BuildColumns();
    void BuildColumnNames(const QString& prefix, const TdwsJSONValue* value, int level,
                          QStringList& names) const;
    // Record mode on a line layout: the names the first records give.
    void BuildRecordColumnNames(QStringList& names);
    // Collects the names one of several records gives.
    void AddRecordNames(const QString& prefix, const TdwsJSONValue* record, int level,
                        TColumnNameUnion& collected) const;
    // Before flattening the members of an object one level further down.
    void CheckFlattenDepth(int level) const;
    [[noreturn]] void FailTooDeep() const;
    void BuildChildNames();
    void FillValues();
    // The prefix of the names is the first prefixLength characters of
    // FNamePath: none for the members of a record.
    // The place holds the slots settled for values where this one is.
    void FillValue(qsizetype prefixLength, const TdwsJSONValue* value, int level, TJsonPlaceSlots& place);
    void FillMembers(qsizetype prefixLength, const TdwsJSONValue& object, int level, TJsonPlaceSlots& place);
    // The name a value takes that is no member: the prefix, or the
    // segment's name at the top.
    QStringView OwnName(qsizetype prefixLength) const;
    // The column name of a member: its own name at the top, else FNamePath
    // made the prefix, ".", the name.
    QStringView MemberPath(qsizetype prefixLength, QStringView name);
    void ExtendNamePath(qsizetype prefixLength, QStringView name);
    // Stores a value that is not flattened under the name OwnName gives.
    void StoreOwnValue(qsizetype prefixLength, const TdwsJSONValue& value, TJsonPlaceSlots& place);
    // A slot below 0 is no column's: the value is dropped.
    void StoreValue(int slot, const TdwsJSONValue& value);
    void ClearRowValues();

    // Nested arrays of objects of which only element 0 became columns.
    void NoteDroppedElements(QStringView prefix);
    // The session's columns take some of the nested array's members.
    bool SelectsGroup(const QString& group) const;
    // The path that reads every element of the nested array named prefix.
    QString EveryElementPath(const QString& prefix) const;

    // Paths through every record (JsonReaderChild.cpp).
    void OpenChildRows();
    // Makes record index (from 0) of a path through every record current;
    // false when there are fewer records.
    bool ReadChildRecord(int index);
    // The array of records of a document read as a whole.
    TJsonRef ChildRecordArray() const;
    void ExpandChildRecord();
    // Moves to the next child row, through the next records when needed;
    // false when the rows have ended.
    bool AdvanceChildRow();
    void RestartChildRows();
    void BuildChildColumns();
    void FillChildValues();
    void CheckParentMark(const TdwsJSONValue& object) const;
    QString RecordPlace() const;

    std::optional<TJsonChildPath> FChildPath;
    std::unique_ptr<TJsonChildRows> FExpander;
    std::vector<TJsonChildRow> FChildRows;
    int FChildRecord = -1;
    size_t FChildPos = 0;

    // Rows counted for the notes: each row once, however often it is filled.
    int FCountedRows = 0;
    bool FCountingRow = false;
    QStringList FDroppedGroups;
    // Per dropped group, the records that had more than one element.
    std::vector<int> FDroppedCounts;

    QString FDataItem;
    int FSublevel = 1;
    QStringList FRequiredColumns;
    // Shared with every other reader of the same file through the cache,
    // or the streamed array's reader, which is this reader's own.
    std::shared_ptr<TJsonObjectReader> FObjectReader;
    std::shared_ptr<TJsonObjectReader> FStreamed;
    // The file date FStreamed was opened for.
    QString FStreamedDate;
    // The value the path leads to; lives in FParsedRecord or in the object
    // reader's Root.
    const TdwsJSONValue* FCurrent = nullptr;
    std::unique_ptr<TdwsJSONValue> FParsedRecord;
    QString FSegmentName;
    QString FSegmentText;
    int FRowCount = 0;
    int FRowIndex = 0;
    QStringList FChildNames;

    TJsonColumnSlots FSlots;
    // The names of nested members as they are flattened ("customer.name"),
    // built in place: the storage is kept from row to row.
    QString FNamePath;
    // The current row: per column slot the value stored under its name
    // (nullptr: the row has none). Texts are made only when asked for.
    std::vector<const TdwsJSONValue*> FRowValues;
};

// The text a JSON value becomes as a column value: "null", the string, the
// number's literal, "true"/"false"; compact JSON for objects and arrays;
// "Undefined" for an absent value.
QString ValueText(const TdwsJSONValue* value);

}  // namespace quillmar

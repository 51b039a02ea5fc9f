#include "json/JsonReader.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/StringUtil.h"
#include "json/JsonFormatDetector.h"
#include "json/JsonNodeCache.h"
#include "json/JsonObjectReaderArray.h"
#include "json/JsonParser.h"

#include <optional>

namespace quillmar {

namespace {

const QString ObjectSegment = QStringLiteral("{}");
const QString RecordsSegment = QStringLiteral("[]");

int ParseIndex(const QString& text)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return index;
}

// The member names a path leads through from the root to the array of
// records, when it names nothing else: "[]" or "{}" first, then member
// names without element indexes.
std::optional<QStringList> StreamedMembers(const QString& path)
{
    if (path.isEmpty() || path == RecordsSegment)
        return QStringList();
    QStringList segments;
    Split(path, QStringLiteral("|"), segments);
    if (segments.first() != ObjectSegment && segments.first() != RecordsSegment)
        return std::nullopt;
    segments.removeFirst();
    for (const QString& member : std::as_const(segments)) {
        if (member.isEmpty() || member == ObjectSegment || member == RecordsSegment || member.contains(u'^'))
            return std::nullopt;
    }
    return segments;
}

}  // namespace

TJsonReader::TJsonReader()
{
    SetHasColumnNames(true);
}

bool TJsonReader::IsRecordMode() const
{
    return FDataItem.isEmpty() || FDataItem == RecordsSegment;
}

void TJsonReader::Open()
{
    LogFileInfo();
    FRowIndex = 0;
    FRowCount = 0;
    FColumns.clear();
    FChildNames.clear();
    FSlots.Build(FColumns);
    FRowValues.clear();
    FCurrent = nullptr;
    FCountedRows = 0;
    FDroppedGroups.clear();
    FDroppedCounts.clear();

    FChildPath = TJsonChildPath::Parse(Trim(FDataItem));
    if (FChildPath) {
        OpenChildRows();
        return;
    }
    FObjectReader = OpenStreamed(StreamedMembers(FDataItem));
    if (!FObjectReader)
        FObjectReader = TJsonNodeCache::ReaderForFile(FileName());
    // Blanks and comments alone are no data: such a file is as empty as one
    // of no bytes, and must not become one row without values.
    if (!FObjectReader->Root())
        throw Exception(QStringLiteral("The file is empty: ") + FileName());
    LocateDataItem();
    CountRows();
    if (FRowCount > 0) {
        BuildColumns();
        // Reading the first records for the columns may have found their
        // end: a small file's rows are then known from the start.
        if (FRowCount == UnknownRowCount)
            CountRows();
        FSlots.Build(FColumns);
        BuildChildNames();
        FillValues();
    }
}

std::shared_ptr<TJsonObjectReader> TJsonReader::OpenStreamed(const std::optional<QStringList>& members)
{
    // A document parsed already (for the wizard's tree) is read from its
    // tree; a file the cache holds as lines is read as lines.
    if (!members || TJsonNodeCache::IsCached(FileName()))
        return nullptr;
    const QString date = TJsonNodeCache::FileDateText(FileName());
    const auto* streamed = dynamic_cast<const TArrayJsonObjectReader*>(FStreamed.get());
    if (streamed && streamed->FileName() == FileName() && streamed->Members() == *members && FStreamedDate == date)
        return FStreamed;
    FStreamed.reset();
    const TJsonFormatDetector detector;
    if (detector.IsOneLineFormat(FileName()) || detector.IsMultipleLineFormat(FileName()))
        return nullptr;
    FStreamed = TArrayJsonObjectReader::Open(FileName(), *members);
    FStreamedDate = date;
    return FStreamed;
}

bool TJsonReader::IsStreamed() const
{
    return FStreamed && FObjectReader == FStreamed;
}

void TJsonReader::LocateDataItem()
{
    FCurrent = FObjectReader->Root();
    FSegmentName.clear();
    FSegmentText.clear();
    if (FDataItem.isEmpty())
        return;
    if (IsStreamed()) {
        // The array was found when the file was opened: the path holds
        // member names only, and the last one names the rows' values.
        FSegmentName = Trim(FDataItem).section(u'|', -1);
        FSegmentText = FSegmentName;
        return;
    }
    try {
        LocateSegments();
    } catch (const Exception& error) {
        TLog::Global().Debug(QStringLiteral("JsonReader.LocateDataItem: ") + error.Message());
        throw Exception(error.Message());
    }
}

void TJsonReader::LocateSegments()
{
    QStringList segments;
    Split(FDataItem, QStringLiteral("|"), segments);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments[i];
        FSegmentName = segment;
        FSegmentText = segment;
        if (segment == ObjectSegment || segment == RecordsSegment)
            continue;
        QStringList indexes;
        if (segment.contains(QLatin1Char('^'))) {
            FSegmentName = TextBefore(segment, QStringLiteral("^"));
            indexes = TextAfter(segment, QStringLiteral("^")).split(QLatin1Char('^'));
            // On a line layout the first segment's index picks the record
            // that serves as the document.
            if (i == 0 && FObjectReader->IsLineBased()) {
                FObjectReader->MoveTo(ParseIndex(indexes.first()));
                FParsedRecord = FObjectReader->ParseRecord();
                FCurrent = FParsedRecord.get();
            }
        }
        if (FSegmentName != ObjectSegment && FSegmentName != RecordsSegment)
            FCurrent = TJsonRef(FCurrent).Items(FSegmentName).Value();
        for (const QString& index : indexes) {
            const int element = ParseIndex(index);
            if (TJsonRef(FCurrent).Kind() == TdwsJSONValueKind::Array)
                FCurrent = FCurrent->Elements(element);
        }
    }
}

int TJsonReader::RecordRowCount() const
{
    const int records = FObjectReader->RecordCount();
    return records == TJsonObjectReader::UnknownRecordCount ? UnknownRowCount : records;
}

void TJsonReader::CountRows()
{
    if (IsStreamed()) {
        FRowCount = RecordRowCount();
        return;
    }
    const TJsonRef current(FCurrent);
    if (current.Kind() == TdwsJSONValueKind::Array) {
        const bool objectElements = current.ElementCount() > 0
            && current.Elements(0).Kind() == TdwsJSONValueKind::Object;
        FRowCount = objectElements ? current.ElementCount() : 1;
    } else {
        FRowCount = IsRecordMode() ? RecordRowCount() : 1;
    }
}

void TJsonReader::ParseRecord(const QString& step)
{
    try {
        FParsedRecord = FObjectReader->ParseRecord();
    } catch (const Exception& error) {
        const QString message = error.Message() + QStringLiteral("\r\nCan not parse JSON on line ")
            + QString::number(FObjectReader->CurrentLine());
        TLogger& log = TLog::Global();
        log.Debug(step + QStringLiteral(", ") + message);
        log.Debug(QStringLiteral("Text: ") + FObjectReader->Text());
        throw Exception(message);
    }
    FCurrent = FParsedRecord.get();
}

bool TJsonReader::ReadsRecords() const
{
    return (IsRecordMode() || IsStreamed()) && FObjectReader && FObjectReader->IsLineBased();
}

bool TJsonReader::ReadRecord(int index)
{
    // The record reader is shared through the cache: when another reader
    // of the same file moved it, it is put back before reading on.
    if (FObjectReader->RecordIndex() != index)
        return FObjectReader->MoveTo(index);
    if (!FObjectReader->HasNext())
        return false;
    FObjectReader->ReadNext();
    return true;
}

void TJsonReader::EndRows(int rows)
{
    FRowCount = rows;
    ClearRowValues();
}

void TJsonReader::Next()
{
    ++FRowIndex;
    if (FChildPath) {
        if (FRowIndex >= FRowCount) {
            ClearRowValues();
            return;
        }
        try {
            if (!AdvanceChildRow()) {
                EndRows(FRowIndex);
                return;
            }
        } catch (const EInOutError&) {
            --FRowIndex;
            throw;
        }
        FillValues();
        return;
    }
    if (ReadsRecords() && FRowIndex < FRowCount) {
        bool found = false;
        try {
            found = ReadRecord(FRowIndex);
        } catch (const EInOutError&) {
            // The file cannot be read on (it shrank or went away): this is
            // no fault of one record, so the reader stays where it was.
            --FRowIndex;
            throw;
        } catch (const Exception&) {
            // What follows a streamed array's last element is wrong: the
            // rows end with this failure.
            EndRows(FRowIndex);
            throw;
        }
        // The rows end where the records do.
        if (!found) {
            EndRows(FRowIndex);
            return;
        }
        ParseRecord(QStringLiteral("TJsonReader.Next"));
    }
    if (FRowIndex < FRowCount)
        FillValues();
    else
        ClearRowValues();
}

void TJsonReader::GotoIndex(int n)
{
    FRowIndex = n - 1;
    // Past the rows there is nothing to position on (and a line layout
    // would be read to its end for nothing).
    if (FRowIndex < 0 || FRowIndex >= FRowCount) {
        ClearRowValues();
        return;
    }
    if (FChildPath) {
        // The rows are found record by record: from the first one on.
        RestartChildRows();
        for (int row = 0; row <= FRowIndex; ++row) {
            if (!AdvanceChildRow()) {
                EndRows(row);
                return;
            }
        }
        FillValues();
        return;
    }
    if (ReadsRecords()) {
        // Past the last record the reader knows how many there are.
        if (!FObjectReader->MoveTo(FRowIndex)) {
            EndRows(RecordRowCount());
            return;
        }
        ParseRecord(QStringLiteral("TJsonReader.GotoIndex"));
    }
    FillValues();
}

QString TJsonReader::ColumnValueNoFileName(int index) const
{
    if (FRowIndex > FRowCount - 1) {
        throw Exception(QStringLiteral("TJsonReader.ColumnValueNoFileName row index %1 out of range, should little than %2")
                            .arg(FRowIndex)
                            .arg(FRowCount));
    }
    const TdwsJSONValue* value = FRowValues.at(static_cast<size_t>(FSlots.SlotOfColumn(index)));
    return value ? ValueText(value) : QString();
}

std::optional<QStringView> TJsonReader::ColumnValueView(int index) const
{
    // Past the rows and for the "FileName" column ColumnValue answers.
    if (FRowIndex > FRowCount - 1 || index < 0 || index >= FColumns.size())
        return std::nullopt;
    const TdwsJSONValue* value = FRowValues.at(static_cast<size_t>(FSlots.SlotOfColumn(index)));
    if (!value)
        return QStringView();
    if (value->Kind() == TdwsJSONValueKind::Object || value->Kind() == TdwsJSONValueKind::Array)
        return std::nullopt;
    return value->AsStringView();
}

bool TJsonReader::TestDataItem(const QString& path)
{
    FDataItem = path;
    Open();
    const bool hasColumns = !FColumns.isEmpty();
    Close();
    return hasColumns;
}

QString TJsonReader::GetDefaultDataItem()
{
    FDataItem = ObjectSegment;
    Open();
    if (FChildNames.isEmpty())
        throw Exception(QStringLiteral("List index out of bounds (0)"));
    QString first = FChildNames.first();
    Close();
    return first;
}

}  // namespace quillmar

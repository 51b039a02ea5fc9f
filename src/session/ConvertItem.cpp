/*
 * Prepares one conversion item for its run. PrepareConvert readies the source and chooses the
 * writer once, keeping it across calls. It wraps the reader in a row range when only part of the
 * rows is selected, and gives the writer the source structure or a sample when it asks for them.
 * AfterReaderOpen then ties the bad file to the opened reader and checks that the writer has a
 * field for every column read. BeginWrite and EndWrite bracket the writer's work, and ResetWrite
 * drops the writer so that the next PrepareConvert chooses again.
 */
#include "session/ConvertItem.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "session/DataWriter.h"
#include "session/DestOptions.h"
#include "session/RowsSelectOptions.h"
#include "session/SourceOptions.h"
#include "source/DataReader.h"

namespace quillmar {

namespace {

void Announce(const char* step)
{
    TLog::Global().Debug(QLatin1String(step));
}

// The reader's row count, or, when it is not known before the rows end,
// whether they go past the skipped ones: the reader is moved to the first
// row after them, which also ends an unknown count that falls short. A row
// that is there but cannot be read still counts as there; the run reports
// it when it reaches it.
int RowCountPastSkip(TDataReader& reader, int skipRows)
{
    // A known count, or no skip at all, needs no probe. Example: with an unknown count and skip
    // 10, the reader goes to row 11, and a source of 8 rows then reports 8, which PrepareConvert
    // rejects.
    if (reader.RowCount() != TDataReader::UnknownRowCount || skipRows <= 0)
        return reader.RowCount();
    int rowCount = TDataReader::UnknownRowCount;
    try {
        reader.Open();
        reader.GotoIndex(skipRows + 1);
        rowCount = reader.RowCount();
    } catch (const std::exception&) {
        // Reported by the run when it reaches that row.
    }
    // Closed whether or not the probe failed, so the reader is not left open partway through.
    reader.Close();
    return rowCount;
}

}  // namespace

bool TConvertItem::IsLastItem() const
{
    // A single item is always the last; in a multi-item run the destination options decide.
    return !IsMultiItem || DestOptions->IsLastItem;
}

void TConvertItem::ResetWrite()
{
    // With no writer, the next PrepareConvert chooses one afresh from the destination options.
    FWriter = nullptr;
    FWriteBegun = false;
}

void TConvertItem::BeginWrite()
{
    FWriter->BeforeWork();
    FWriteBegun = true;
}

void TConvertItem::EndWrite()
{
    // AfterWork runs once per BeginWrite, even when EndWrite is called twice.
    if (!FWriteBegun)
        return;
    FWriteBegun = false;
    FWriter->AfterWork();
}

bool TConvertItem::CanConvert() const
{
    return DestOptions && DestOptions->CanConvert();
}

void TConvertItem::PrepareConvert()
{
    Announce("SourceOptions.PrepareConvert");
    TLog::GetLogger(QStringLiteral("cmdline")).Info(QStringLiteral("SourceOptions.PrepareConvert"));
    SourceOptions->PrepareConvert();

    Announce("SourceOptions.DataReader");
    // The range from an earlier call is dropped, and FReader points back at the source's own
    // reader.
    FRowRange.reset();
    FReader = &SourceOptions->GetReader();

    // The writer is chosen only on the first call after construction or ResetWrite.
    if (!FWriter) {
        Announce("DestOptions.PrepareConvert");
        DestOptions->AfterLoad();
        DestOptions->ChooseWriter();
        Announce("DestOptions.DataWriter");
        FWriter = &DestOptions->Writer();
    }

    Announce("ConfigDataReaderWithConvertRowsSelectOptions");
    if (RowsSelectOptions->IsPart()) {
        const int rowCount = RowCountPastSkip(*FReader, RowsSelectOptions->SkipRows);
        // Only a positive count can fail: with SkipRows 10, a count of 10 throws and a count of 11
        // passes.
        if (rowCount > 0 && rowCount <= RowsSelectOptions->SkipRows)
            throw Exception(QStringLiteral("Error: Skip rows (%1) >= Total rows (%2)")
                                .arg(RowsSelectOptions->SkipRows)
                                .arg(rowCount));
        // The range starts at SkipRows + 1, the same row index the probe went to, and later steps
        // read through it.
        FRowRange = std::make_unique<TPartRowDataReader>(*FReader, RowsSelectOptions->SkipRows + 1,
                                                         RowsSelectOptions->LoadRows);
        FReader = FRowRange.get();
    }

    if (FWriter->NeedsSourceTableStruct()) {
        Announce("FDataWriter.InitBySourceTableStruct");
        FWriter->InitBySourceTableStruct(SourceOptions->TableStruct());
    }
    // The writer reads a sample only in multi-item runs.
    if (IsMultiItem && FWriter->NeedsSourceSample()) {
        Announce("FDataWriter.ReadSourceSample");
        FWriter->ReadSourceSample(SourceOptions->PreviewRows);
    }

    TLogger& global = TLog::Global();
    global.Debug(SourceOptions->Describe());
    global.Debug(DestOptions->Describe());
    global.Debug(FReader->DescribeReader());
    global.Debug(FWriter->GetDescription());
}

void TConvertItem::AfterReaderOpen()
{
    // Needs the opened reader, because InitForReader takes its column count and names.
    FBadFileCreator.InitForReader(*FReader);
    const int writerFields = static_cast<int>(FWriter->FieldNames().size());
    // Fewer writer fields than read columns would leave values with nowhere to go, so the item
    // stops; extra writer fields are allowed.
    if (writerFields < FReader->ColumnCount()) {
        throw Exception(QStringLiteral("ReadColumnCount: %1 > WriteColumnCount: %2, SourceOptions.SelectedColumnCount: "
                                       "%3, SourceOptions.OriginColumnCount: %4. ")
                            .arg(FReader->ColumnCount())
                            .arg(writerFields)
                            .arg(SourceOptions->SelectedIndexes.size())
                            .arg(SourceOptions->ColumnNames.size()));
    }
}

}  // namespace quillmar

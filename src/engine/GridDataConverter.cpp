/*
 * Drives the records of one item through the reader, the writer and the bad file, within the
 * phases the base converter calls in order. Init prepares the item and opens its reader; Start
 * resets this item's counters, begins the write once and wraps the reader in a read-ahead reader;
 * the loop converts records; End sends and commits what is left and settles the totals; Finalize
 * closes the reader. With a grouping writer, FHeld keeps one entry per record the writer holds,
 * and the writer's Written and Rejected callbacks consume it from the front in record order.
 * FWrittenRows, FCommittedRows and FFirstPendingRow track commits, so a run failure can report
 * committed rows and the first row lost.
 */
#include "engine/GridDataConverter.h"

#include "access/DbErrors.h"
#include "engine/ReadAheadReader.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/RunMode.h"
#include "session/ConvertItem.h"
#include "session/DataWriter.h"
#include "session/MiscOptions.h"
#include "source/DataReader.h"

#include <algorithm>

namespace quillmar {

namespace {

// Only the first 5 record error messages reach the log; write errors are described up to 20, then
// noted once.
constexpr int MaxLoggedRecordErrors = 5;
constexpr int MaxDescribedWriteErrors = 20;

void Announce(const QString& step)
{
    TLog::Global().Debug(step);
}


}  // namespace

TGridDataConverter::TGridDataConverter() = default;
TGridDataConverter::~TGridDataConverter() = default;

void TGridDataConverter::Init()
{
    Announce(QStringLiteral("TGridDataConverter.Init ConvertItem.Prepare"));
    // The item is prepared first, so its reader, writer and bad file can be taken from it
    // afterwards.
    FItem->PrepareConvert();
    Announce(QStringLiteral("TGridDataConverter.Init DataReader"));
    FReader = &FItem->Reader();
    Announce(QStringLiteral("TGridDataConverter.Init DataWriter"));
    FWriter = &FItem->Writer();
    Announce(QStringLiteral("TGridDataConverter.Init BadFileCreator"));
    FBadFileCreator = &FItem->BadFileCreator();
    ErrorsToAllow = FItem->MiscOptions->ErrorsToAllow;

    Status().SourceText = FReader->Description();
    Status().DestText = FWriter->GetDescription();
    Announce(QStringLiteral("TGridDataConverter.SetupNeedDebugOnRecordLevel: -1"));

    Announce(QStringLiteral("TGridDataConverter.Init DataReader.Open"));
    // The reader is opened before AfterReaderOpen and before its column count is read.
    FReader->Open();
    Announce(QStringLiteral("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen"));
    FItem->AfterReaderOpen();
    Announce(QStringLiteral("TGridDataConverter.Init BadFileCreator.StartCreate"));
    FBadFileCreator->StartCreate();
    FColumnCount = FReader->ColumnCount();
}

void TGridDataConverter::Start()
{
    // The base Start calls CalcTotalRows, so the total comes from the item's own reader before it
    // is wrapped below.
    TIterativeConverter::Start();
    FWrittenRows = 0;
    FCommittedRows = 0;
    FFirstPendingRow = 0;
    FWriterFailed = false;
    FHeld.clear();
    FStopRow = 0;
    try {
        // The writer reports each held record's outcome back through Written and Rejected.
        FWriter->SetOutcomes(this);
        // A write that is already begun is continued rather than begun again.
        if (!FItem->WriteBegun()) {
            Announce(QStringLiteral("TGridDataConverter.StartConvert DataWriter.BeforeWork"));
            FItem->BeginWrite();
        }
        FGrouped = FWriter->WritesInGroups();
        Announce(QStringLiteral("TGridDataConverter.StartConvert DataReader.GotoIndex"));
        if (!FReader->IsSequential() && FReader->RowCount() > 0)
            FReader->GotoIndex(1);
        // The window's wizard shares the file's record reader and may read
        // it between records: there the reading stays on this thread.
        if (!IsWindowModeRun()) {
            FReadAhead = std::make_unique<TReadAheadReader>(*FReader);
            // From here FReader is the wrapper; Finalize stops it and puts the inner reader back
            // before closing.
            FReader = FReadAhead.get();
        }
        Announce(QStringLiteral("TGridDataConverter.StartConvert Done"));
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e);
        // The failure is reported with its row, then raised again so Execute runs Finalize and
        // passes it on.
        PhaseFailure(message);
        throw Exception(message);
    }
}

void TGridDataConverter::End()
{
    // No record is read after the loop.
    if (FReadAhead)
        FReadAhead->StopReading();
    // A writer that failed has rolled back and is not asked again.
    if (FGrouped && !FWriterFailed)
        FlushWriter();
    if (!FWriterFailed)
        FinishWriter();
    Announce(QStringLiteral("TGridDataConverter.EndConvert Done"));
    if (FBadFileCreator->HasRecords())
        PhaseFailure(QStringLiteral("Please see the Bad File: ") + FBadFileCreator->FileName() + QLatin1Char('.'));

    // If no stop, no errors and 98 of an announced 100 rows were converted, the total shown
    // becomes 98.
    TConvertStatus& status = Status();
    // Rows are not counted ahead: where they ended, the reader knows how
    // many there were (a range knows it is shorter than it may have been).
    if (const int rows = FReader->RowCount(); rows != TDataReader::UnknownRowCount)
        status.TotalRows = rows;
    // Records a grouping writer held past a stop were never written.
    if (status.RunFailed || FGrouped)
        status.ConvertedCount = FCommittedRows;
    if (!IsStopped() && status.ErrorCount == 0 && status.ConvertedCount != status.TotalRows)
        status.TotalRows = status.ConvertedCount;
    status.EndTick = TickCount();
    TConvertStatus::Fire(status.OnEnd);
}

void TGridDataConverter::FinishWriter()
{
    try {
        // After a run failure no item follows: the write ends here.
        if (FItem->IsLastItem() || Status().RunFailed) {
            Announce(QStringLiteral("TGridDataConverter.EndConvert DataWriter.AfterWork"));
            FItem->EndWrite();
        } else {
            Announce(QStringLiteral("TGridDataConverter.EndConvert DataWriter.EndItem"));
            FWriter->EndItem();
        }
    } catch (const std::exception& e) {
        // The rows may not have reached the database (a failed commit).
        FWriterFailed = true;
        FItem->DropWrite();
        // FFirstPendingRow may be 0 here, in which case no lost row is named.
        RunFailure(ExceptionMessage(e), FFirstPendingRow);
        return;
    }
    // A successful end or EndItem commits everything the writer took.
    FCommittedRows = FWrittenRows;
    FFirstPendingRow = 0;
}

void TGridDataConverter::Finalize()
{
    // Finalize also runs when Init failed part way, so each part is checked before use.
    if (FBadFileCreator)
        FBadFileCreator->EndCreate();
    if (FReadAhead) {
        // The reading thread is stopped before the inner reader is closed under it.
        FReadAhead->StopReading();
        FReader = &FReadAhead->Inner();
        FReadAhead.reset();
    }
    if (FReader)
        FReader->Close();
}

bool TGridDataConverter::HasNext() const
{
    return FReader->HasRow();
}

void TGridDataConverter::Next()
{
    // A record that cannot be parsed is a read error of that record, not the
    // end of the item: the reader stands on it, so it is counted and the
    // reader moves on. Only a reader that cannot move ends the item.
    for (;;) {
        const qint64 before = FReader->RowNo();
        try {
            // Example: at row 7 Next raises but the reader now stands on row 8; row 8 counts as a
            // read error and the loop calls Next again to move past it. If RowNo stays 7, the
            // error is raised and ends the item.
            FReader->Next();
            return;
        } catch (const std::exception& e) {
            if (FReader->RowNo() == before)
                throw;
            Announce(QStringLiteral("TGridDataConverter.Next DataReader.Next"));
            RecordError(TRecordError::Read, -1, QString(), ExceptionMessage(e));
            // The loop's ShouldStop then acts on the exceeded allowance.
            if (!FReader->HasRow() || ErrorLimitExceeded())
                return;
        }
    }
}

bool TGridDataConverter::IsSequential() const
{
    return FReader->IsSequential();
}

void TGridDataConverter::CalcTotalRows()
{
    Status().TotalRows = FReader->RowCount();
    TLog::Global().Debug(QStringLiteral("CalcTotalRows: ") + TotalRowsText(Status().TotalRows));
}

QStringList TGridDataConverter::CurrentValues() const
{
    // The reader's unfiltered column values, as they appear in reports and the bad file.
    QStringList values;
    for (int column = 0; column < FColumnCount; ++column)
        values.append(FReader->ColumnValue(column));
    return values;
}

qint64 TGridDataConverter::RowNo() const
{
    // After the allowance ran out at a held record, reports and stop messages name the row the
    // loop would have stood on.
    return FStopRow > 0 ? FStopRow : FReader->RowNo();
}

void TGridDataConverter::ConvertOneRecord()
{
    FWriter->NewRecord();
    // A held record keeps the values it was given where they are the
    // reader's column values: no second copy of each.
    const bool keepValues = FGrouped && !FReader->FiltersValues();
    QStringList given;
    if (keepValues)
        given.reserve(FColumnCount);
    for (int column = 0; column < FColumnCount; ++column) {
        QString value;
        try {
            value = FReader->FilteredValue(column);
        } catch (const std::exception& e) {
            Announce(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(%1)").arg(column));
            RecordError(TRecordError::Read, column, QString(), ExceptionMessage(e));
            // The record is dropped without Write; it counts only as an error.
            return;
        }
        try {
            FWriter->SetValue(column, value);
        } catch (const std::exception& e) {
            Announce(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(%1)").arg(column));
            RecordError(TRecordError::SetValue, column, value, ExceptionMessage(e));
            return;
        }
        if (keepValues)
            given.append(std::move(value));
    }
    if (FGrouped)
        HoldCurrentRecord(keepValues ? std::move(given) : CurrentValues());
    try {
        FWriter->Write();
    } catch (const EDbRunFailure& e) {
        Announce(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ") + FReader->PositionText()
                 + QStringLiteral(": ") + e.Message());
        FWriterFailed = true;
        FItem->DropWrite();
        // The first unwritten row is taken while FHeld still holds the records.
        RunFailure(e.Message(), FirstUnwritten(RowNo()));
        FHeld.clear();
        return;
    } catch (const std::exception& e) {
        if (FGrouped)
            FHeld.pop_back();
        const QString message = ExceptionMessage(e);
        AnnounceWriteError(FReader->PositionText(), message);
        RecordError(TRecordError::Write, -1, QString(), message);
        return;
    }
    if (!FGrouped)
        ++FWrittenRows;
    NoteWritten();
}

void TGridDataConverter::AnnounceWriteError(const QString& position, const QString& message)
{
    // ErrorCount still excludes this error: the first 20 write errors are described, the 21st adds
    // one note, later ones nothing.
    if (Status().ErrorCount < MaxDescribedWriteErrors)
        Announce(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ") + position
                 + QStringLiteral(": ") + message);
    else if (Status().ErrorCount == MaxDescribedWriteErrors)
        Announce(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"));
}

void TGridDataConverter::HoldCurrentRecord(QStringList values)
{
    THeldRecord held;
    held.Row = RowNo();
    held.Position = FReader->PositionText();
    held.Values = std::move(values);
    FHeld.push_back(std::move(held));
}

// The front of FHeld is the record the writer just wrote; the first such row begins the
// uncommitted batch.
void TGridDataConverter::Written()
{
    ++FWrittenRows;
    if (FFirstPendingRow == 0)
        FFirstPendingRow = FHeld.front().Row;
    FHeld.pop_front();
}

bool TGridDataConverter::Rejected(const QString& message)
{
    // Taken out before RecordError, so the report uses this record's row, position and values, not
    // the reader's.
    const THeldRecord held = std::move(FHeld.front());
    FHeld.pop_front();
    AnnounceWriteError(held.Position, message);
    RecordError(TRecordError::Write, -1, QString(), message, &held);
    // Example: with 3 errors allowed, the 4th rejection exceeds it; the loop should stand on the
    // next held record, or on the reader's record when another record's error caused the flush;
    // otherwise it stops itself in ShouldStop.
    if (ErrorLimitExceeded()) {
        // The loop would have stopped on the record after this one. Where
        // that record is still ahead of the loop, it stops there by itself.
        if (!FHeld.empty())
            FStopRow = FHeld.front().Row;
        else if (FFlushingForRecordError)
            FStopRow = FReader->RowNo();
        if (FStopRow > 0)
            StopAtErrorLimit();
    } else if (!IsStopped()) {
        // True lets the writer go on with its group; false, after a user stop or the allowance,
        // makes it drop the rest.
        return true;
    }
    // The writer drops the rest of its group.
    FHeld.clear();
    return false;
}

bool TGridDataConverter::FlushWriter()
{
    try {
        // Sending the group fires Written and Rejected for each held record in order.
        FWriter->Flush();
    } catch (const std::exception& e) {
        Announce(QStringLiteral("TGridDataConverter.Flush DataWriter.Flush: ") + ExceptionMessage(e));
        FWriterFailed = true;
        FItem->DropWrite();
        RunFailure(ExceptionMessage(e), FirstUnwritten(RowNo()));
        FHeld.clear();
        return false;
    }
    NoteWritten();
    return true;
}

qint64 TGridDataConverter::FirstUnwritten(qint64 current) const
{
    // Example: a batch pending from row 40 gives 40; otherwise a first held row 52 gives 52;
    // otherwise the current row.
    if (FFirstPendingRow > 0)
        return FFirstPendingRow;
    return FHeld.empty() ? current : FHeld.front().Row;
}

void TGridDataConverter::NoteWritten()
{
    const int pending = FWriter->PendingRows();
    // Example: 120 written with 20 pending gives 100 committed; the clamp keeps it from going
    // below 0.
    FCommittedRows = std::max<qint64>(0, FWrittenRows - pending);
    if (pending == 0)
        FFirstPendingRow = 0;
    else if (FFirstPendingRow == 0 && !FGrouped)
        FFirstPendingRow = RowNo();
}

QString TGridDataConverter::WriteErrorText(const QString& position, const QStringList& values) const
{
    QString text = QStringLiteral("Write Data Error, at: ") + position + QStringLiteral("\r\n");
    for (int column = 0; column < values.size(); ++column) {
        // Values are trimmed, and the length shown is that of the trimmed value.
        const QString value = values.at(column).trimmed();
        text += QStringLiteral("Col: %1  Value: %2  Length: %3\r\n").arg(column).arg(value).arg(value.size());
    }
    return text;
}

void TGridDataConverter::RecordError(TRecordError kind, int column, const QString& value, const QString& message,
                                     const THeldRecord* held)
{
    // The held records come before this one: their outcomes first. A stop
    // they bring means this record would never have been reached.
    if (FGrouped && !held && !FHeld.empty()) {
        FFlushingForRecordError = true;
        const bool flushed = FlushWriter();
        FFlushingForRecordError = false;
        // If the flush ended the run or used up the allowance, this record's error is not counted
        // or reported.
        if (!flushed || ErrorLimitExceeded())
            return;
    }
    TConvertStatus& status = Status();
    // The count rises before the text is built, so handlers fired through OnError see it.
    ++status.ErrorCount;
    QString text;
    switch (kind) {
    case TRecordError::Read:
        text = QStringLiteral("Read Data Error, at: ") + FReader->PositionText();
        break;
    case TRecordError::SetValue:
        text = QStringLiteral("Set Value Error, at ") + FReader->PositionText()
               + QStringLiteral(", Col: %1 [%2], Value: %3").arg(column).arg(FReader->ColumnName(column), value);
        break;
    case TRecordError::Write:
        text = held ? WriteErrorText(held->Position, held->Values) : WriteErrorText(FReader->PositionText(), CurrentValues());
        break;
    }
    status.LastError = text + QStringLiteral("\r\n") + message;
    TConvertStatus::Fire(status.OnError);
    if (LoggedErrors < MaxLoggedRecordErrors) {
        ++LoggedErrors;
        TLog::Global().Error(message);
    }
    // What the destination refused goes to the bad file; a value that
    // could not even be read does not.
    if (kind == TRecordError::Read)
        return;
    try {
        // The held values are used when present, since the reader has since moved past that
        // record.
        FBadFileCreator->AddRecord(held ? held->Values : CurrentValues());
    } catch (const EInOutError& e) {
        // A bad file that cannot be written ends the run, naming this record as the first one
        // lost.
        RunFailure(e.Message(), held ? held->Row : RowNo());
    }
}

void TGridDataConverter::RunFailure(const QString& message, qint64 firstUnwritten)
{
    TConvertStatus& status = Status();
    // RunFailed makes End count only committed rows and FinishWriter end the whole write.
    status.RunFailed = true;
    PhaseFailure(message);
    if (firstUnwritten > 0) {
        status.StopReason = QStringLiteral("Run stopped: nothing from Row %1 on was written.").arg(firstUnwritten);
        TLog::Global().Error(status.StopReason);
        TConvertStatus::Fire(status.OnMessage);
    }
    // Halt ends only this item's loop; the base loop breaks without AfterConvertOneRecord for the
    // current record.
    Halt();
}

void TGridDataConverter::PhaseFailure(const QString& message)
{
    TConvertStatus& status = Status();
    // Unlike RunFailure, this reports with the current row but neither sets RunFailed nor stops
    // the loop.
    status.LastError = QStringLiteral("On record index %1, ").arg(RowNo()) + message;
    TConvertStatus::Fire(status.OnError);
    TLog::Global().Error(message);
}

}  // namespace quillmar

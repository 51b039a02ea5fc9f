#include "engine/ReadAheadReader.h"

#include <algorithm>

namespace quillmar {

namespace {

// Runs read; what it raises is kept for the call that would have raised it.
template <typename Read>
void Keep(QString& value, std::exception_ptr& error, Read read)
{
    try {
        value = read();
    } catch (...) {
        error = std::current_exception();
    }
}

}  // namespace

TReadAheadReader::TReadAheadReader(TDataReader& inner, int chunkRows, int queuedChunks)
    : FInner(inner), FChunkRows(std::max(1, chunkRows)), FQueuedChunks(std::max(1, queuedChunks)),
      FSequential(inner.IsSequential())
{
    const int columns = inner.ColumnCount();
    FColumnNames.resize(static_cast<size_t>(columns));
    FColumnNameErrors.resize(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        Keep(FColumnNames[column], FColumnNameErrors[column], [&] { return inner.ColumnName(column); });
    StartReading();
}

TReadAheadReader::~TReadAheadReader()
{
    StopReading();
}

void TReadAheadReader::StartReading()
{
    FChunk.clear();
    FChunk.push_back(ReadRow(nullptr));
    FIndex = 0;
    FQueue.clear();
    FReaderDone = false;
    FFailure = nullptr;
    FStopRequested = false;
    FReadRowNo = FChunk.front().RowNo;
    // A row without a successor needs no thread.
    if (FChunk.front().HasRow)
        FThread = std::thread([this] { ReadAhead(); });
    else
        FReaderDone = true;
}

void TReadAheadReader::StopReading()
{
    {
        const std::lock_guard lock(FMutex);
        FStopRequested = true;
    }
    FChanged.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void TReadAheadReader::ReadAhead()
{
    try {
        ReadRows();
    } catch (...) {
        // Rows could not even be handed over (memory ran out): the loop
        // gets the failure at its next step past the rows it has.
        const std::lock_guard lock(FMutex);
        FFailure = std::current_exception();
    }
    const std::lock_guard lock(FMutex);
    FReaderDone = true;
    FChanged.notify_all();
}

void TReadAheadReader::ReadRows()
{
    TChunk chunk;
    for (;;) {
        if (FStopRequested)
            return;
        chunk.push_back(ReadNextRow());
        const TRow& row = chunk.back();
        // The loop stops at a reader that cannot move, and after the last row.
        const bool last = !row.HasRow || (row.NextError && row.RowNo == FReadRowNo);
        FReadRowNo = row.RowNo;
        if (last || static_cast<int>(chunk.size()) == FChunkRows) {
            Deliver(chunk);
            if (last)
                return;
            chunk.clear();
        }
    }
}

TReadAheadReader::TRow TReadAheadReader::ReadNextRow()
{
    TLogCapture capture;
    TRow row = ReadNextRowLogged();
    row.Log = capture.Take();
    return row;
}

TReadAheadReader::TRow TReadAheadReader::ReadNextRowLogged()
{
    std::exception_ptr nextError;
    try {
        FInner.Next();
    } catch (...) {
        nextError = std::current_exception();
    }
    try {
        return ReadRow(nextError);
    } catch (...) {
        // The row cannot be looked at: for the loop the reader failed to move.
        TRow row;
        row.NextError = std::current_exception();
        row.RowNo = FReadRowNo;
        return row;
    }
}

TReadAheadReader::TRow TReadAheadReader::ReadRow(std::exception_ptr nextError) const
{
    TRow row;
    row.NextError = std::move(nextError);
    row.HasRow = FInner.HasRow();
    row.RowNo = FInner.RowNo();
    row.RowCount = FInner.RowCount();
    Keep(row.Position, row.PositionError, [&] { return FInner.PositionText(); });
    // After a failed Next the loop only moves on: the row's values are never asked for.
    if (row.HasRow && !row.NextError) {
        const size_t columns = FColumnNames.size();
        row.Values.resize(2 * columns);
        for (size_t column = 0; column < columns; ++column) {
            const int index = static_cast<int>(column);
            for (size_t kind = 0; kind < 2; ++kind) {
                std::exception_ptr error;
                Keep(row.Values[2 * column + kind], error,
                     [&] { return kind == 0 ? FInner.ColumnValue(index) : FInner.FilteredValue(index); });
                if (error) {
                    row.ValueErrors.resize(2 * columns);
                    row.ValueErrors[2 * column + kind] = error;
                }
            }
        }
    }
    return row;
}

void TReadAheadReader::Deliver(TChunk& chunk)
{
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [&] { return FStopRequested || static_cast<int>(FQueue.size()) < FQueuedChunks; });
    if (FStopRequested)
        return;
    FQueue.push_back(std::move(chunk));
    FChanged.notify_all();
}

void TReadAheadReader::Next()
{
    if (FIndex + 1 < FChunk.size()) {
        ++FIndex;
    } else {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return !FQueue.empty() || FReaderDone; });
        if (FQueue.empty()) {
            if (FFailure)
                std::rethrow_exception(FFailure);
            // Nothing follows the last row: the inner reader would stay there too.
            return;
        }
        FChunk = std::move(FQueue.front());
        FQueue.pop_front();
        FIndex = 0;
        FChanged.notify_all();
    }
    const TRow& row = Current();
    TLogCapture::Replay(row.Log);
    if (row.NextError)
        std::rethrow_exception(row.NextError);
}

int TReadAheadReader::RowNo() const
{
    return Current().RowNo;
}

QString TReadAheadReader::PositionText() const
{
    if (Current().PositionError)
        std::rethrow_exception(Current().PositionError);
    return Current().Position;
}

bool TReadAheadReader::HasRow() const
{
    return Current().HasRow;
}

int TReadAheadReader::RowCount() const
{
    return Current().RowCount;
}

QString TReadAheadReader::ColumnName(int index) const
{
    const size_t column = static_cast<size_t>(index);
    if (column >= FColumnNames.size())
        return FInner.ColumnName(index);
    if (FColumnNameErrors[column])
        std::rethrow_exception(FColumnNameErrors[column]);
    return FColumnNames[column];
}

const QString& TReadAheadReader::Value(int slot) const
{
    const TRow& row = Current();
    const size_t at = static_cast<size_t>(slot);
    if (at < row.ValueErrors.size() && row.ValueErrors[at])
        std::rethrow_exception(row.ValueErrors[at]);
    return row.Values.at(at);
}

QString TReadAheadReader::ColumnValue(int index) const
{
    return Value(2 * index);
}

QString TReadAheadReader::FilteredValue(int index) const
{
    return Value(2 * index + 1);
}

void TReadAheadReader::Open()
{
    StopReading();
    FInner.Open();
    StartReading();
}

void TReadAheadReader::Close()
{
    StopReading();
    FInner.Close();
}

void TReadAheadReader::GotoIndex(int n)
{
    StopReading();
    FInner.GotoIndex(n);
    StartReading();
}

}  // namespace quillmar

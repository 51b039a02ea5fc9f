#include "engine/ReadAheadReader.h"

#include <algorithm>

namespace quillmar {

namespace {

// Runs read; what it raises is kept for the call that would have raised it.
template <typename Read>
QString Keep(std::exception_ptr& error, Read read)
{
    try {
        return read();
    } catch (...) {
        error = std::current_exception();
        return {};
    }
}

}  // namespace

void TReadAheadReader::TChunk::Clear()
{
    Rows.clear();
    Spans.clear();
    Text.clear();
}

TReadAheadReader::TSpan TReadAheadReader::TChunk::Add(QStringView text)
{
    const TSpan span{Text.size(), static_cast<size_t>(text.size()), text.isNull()};
    Text.append(reinterpret_cast<const char16_t*>(text.utf16()), span.Size);
    Spans.push_back(span);
    return span;
}

QString TReadAheadReader::TChunk::TextOf(size_t span, QString& reused) const
{
    const TSpan& at = Spans.at(span);
    if (at.Null)
        return {};
    const auto size = static_cast<qsizetype>(at.Size);
    // A string still held elsewhere stays as it is; this one lets go of it.
    if (!reused.isDetached())
        reused = QString();
    reused.resize(size);
    std::copy_n(Text.data() + at.Offset, at.Size, reinterpret_cast<char16_t*>(reused.data()));
    return reused;
}

TReadAheadReader::TReadAheadReader(TDataReader& inner, int chunkRows, int queuedChunks)
    : FInner(inner), FChunkRows(std::max(1, chunkRows)), FQueuedChunks(std::max(1, queuedChunks)),
      FSequential(inner.IsSequential()), FFiltersValues(inner.FiltersValues())
{
    const int columns = inner.ColumnCount();
    FColumnNames.resize(static_cast<size_t>(columns));
    FColumnNameErrors.resize(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        FColumnNames[column] = Keep(FColumnNameErrors[column], [&] { return inner.ColumnName(column); });
    StartReading();
}

TReadAheadReader::~TReadAheadReader()
{
    StopReading();
}

void TReadAheadReader::StartReading()
{
    FChunk.Clear();
    FChunk.Rows.push_back(ReadRow(FChunk, nullptr));
    FIndex = 0;
    // Two per span of a row: the position, then the raw and filtered value of each column.
    FValueStrings.resize(2 * (1 + 2 * FColumnNames.size()));
    FQueue.clear();
    FReaderDone = false;
    FFailure = nullptr;
    FStopRequested = false;
    FReadRowNo = Current().RowNo;
    // A row without a successor needs no thread.
    if (Current().HasRow)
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
    FSpare.clear();
    FChanged.notify_all();
}

void TReadAheadReader::ReadRows()
{
    TChunk chunk = SpareChunk();
    for (;;) {
        if (FStopRequested)
            return;
        ReadNextRow(chunk);
        const TRow& row = chunk.Rows.back();
        // The loop stops at a reader that cannot move, and after the last row.
        const bool last = !row.HasRow || (row.NextError && row.RowNo == FReadRowNo);
        FReadRowNo = row.RowNo;
        if (last || static_cast<int>(chunk.Rows.size()) == FChunkRows) {
            Deliver(chunk);
            if (last)
                return;
            chunk = SpareChunk();
        }
    }
}

TReadAheadReader::TChunk TReadAheadReader::SpareChunk()
{
    TChunk chunk;
    {
        const std::lock_guard lock(FMutex);
        if (!FSpare.empty()) {
            chunk = std::move(FSpare.back());
            FSpare.pop_back();
        }
    }
    // Emptied here, so that this thread frees what it allocated.
    chunk.Clear();
    chunk.Rows.reserve(static_cast<size_t>(FChunkRows));
    return chunk;
}

void TReadAheadReader::ReadNextRow(TChunk& chunk)
{
    TLogCapture capture;
    TRow row = ReadNextRowLogged(chunk);
    row.Log = capture.Take();
    chunk.Rows.push_back(std::move(row));
}

TReadAheadReader::TRow TReadAheadReader::ReadNextRowLogged(TChunk& chunk)
{
    std::exception_ptr nextError;
    try {
        FInner.Next();
    } catch (...) {
        nextError = std::current_exception();
    }
    try {
        return ReadRow(chunk, nextError);
    } catch (...) {
        // The row cannot be looked at: for the loop the reader failed to move.
        TRow row;
        row.NextError = std::current_exception();
        row.RowNo = FReadRowNo;
        return row;
    }
}

TReadAheadReader::TRow TReadAheadReader::ReadRow(TChunk& chunk, std::exception_ptr nextError) const
{
    TRow row;
    row.NextError = std::move(nextError);
    row.HasRow = FInner.HasRow();
    row.RowNo = FInner.RowNo();
    row.RowCount = FInner.RowCount();
    row.FirstSpan = chunk.Spans.size();
    chunk.Add(Keep(row.PositionError, [&] { return FInner.PositionText(); }));
    // After a failed Next the loop only moves on: the row's values are never asked for.
    if (!row.HasRow || row.NextError)
        return row;
    const size_t columns = FColumnNames.size();
    for (size_t column = 0; column < columns; ++column) {
        const int index = static_cast<int>(column);
        std::exception_ptr rawError;
        std::exception_ptr filteredError;
        if (!FFiltersValues) {
            // One value serves as both: copied from the record where the
            // reader lets it, so that no string is made for it here.
            if (const std::optional<QStringView> view = FInner.ColumnValueView(index)) {
                chunk.Spans.push_back(chunk.Add(*view));
                continue;
            }
            chunk.Spans.push_back(chunk.Add(Keep(rawError, [&] { return FInner.ColumnValue(index); })));
            filteredError = rawError;
        } else {
            const QString raw = Keep(rawError, [&] { return FInner.ColumnValue(index); });
            const QString filtered = Keep(filteredError, [&] { return FInner.FilteredValue(index); });
            const TSpan span = chunk.Add(raw);
            if (filtered == raw && filtered.isNull() == raw.isNull())
                chunk.Spans.push_back(span);
            else
                chunk.Add(filtered);
        }
        if (rawError || filteredError) {
            row.ValueErrors.resize(2 * columns);
            row.ValueErrors[2 * column] = rawError;
            row.ValueErrors[2 * column + 1] = filteredError;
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
    if (FIndex + 1 < FChunk.Rows.size()) {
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
        if (!FReaderDone)
            FSpare.push_back(std::move(FChunk));
        FChunk = std::move(FQueue.front());
        FQueue.pop_front();
        FIndex = 0;
        FChanged.notify_all();
    }
    FRowTurn ^= 1;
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
    return FChunk.TextOf(Current().FirstSpan, FValueStrings[FRowTurn]);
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

QString TReadAheadReader::Value(size_t slot) const
{
    const TRow& row = Current();
    if (slot < row.ValueErrors.size() && row.ValueErrors[slot])
        std::rethrow_exception(row.ValueErrors[slot]);
    return FChunk.TextOf(row.FirstSpan + 1 + slot, FValueStrings[2 * (1 + slot) + FRowTurn]);
}

QString TReadAheadReader::ColumnValue(int index) const
{
    return Value(2 * static_cast<size_t>(index));
}

QString TReadAheadReader::FilteredValue(int index) const
{
    return Value(2 * static_cast<size_t>(index) + 1);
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

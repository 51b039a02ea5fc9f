#pragma once

#include "foundation/Logger.h"
#include "source/DataReader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillmar {

// Reads the rows of another reader on a thread of its own, a few groups of
// rows ahead of the conversion loop, so that reading and parsing overlap
// with writing. The loop sees through it what it would have seen of the
// reader itself: the same rows, values and positions, the same failures at
// the same calls, and the reader's log messages when the loop moves to the
// row whose reading logged them. Only one thread calls it.
class TReadAheadReader : public TDataReader {
public:
    static constexpr int DefaultChunkRows = 512;
    static constexpr int DefaultQueuedChunks = 4;

    // Starts reading ahead after the reader's current row. At most
    // queuedChunks chunks of chunkRows rows wait for the loop.
    explicit TReadAheadReader(TDataReader& inner, int chunkRows = DefaultChunkRows,
                              int queuedChunks = DefaultQueuedChunks);
    // Stops the reading thread and waits for it.
    ~TReadAheadReader() override;

    // The reading thread ends at its next row, and is waited for; the inner
    // reader may then be used again. The current row stays readable.
    void StopReading();
    TDataReader& Inner() const { return FInner; }

    int RowNo() const override;
    QString PositionText() const override;
    bool HasColumnNames() const override { return FInner.HasColumnNames(); }
    QString DescribeReader() const override { return FInner.DescribeReader(); }
    // These move the inner reader: reading ahead stops, and starts again
    // from where they leave it.
    void Open() override;
    void Close() override;
    void GotoIndex(int n) override;
    bool HasRow() const override;
    void Next() override;
    QString ColumnName(int index) const override;
    QString ColumnValue(int index) const override;
    QString FilteredValue(int index) const override;
    int RowCount() const override;
    int ColumnCount() const override { return static_cast<int>(FColumnNames.size()); }
    bool IsSequential() const override { return FSequential; }
    bool FiltersValues() const override { return FFiltersValues; }
    QString Description() const override { return FInner.Description(); }
    QString BadFileName() const override { return FInner.BadFileName(); }
    QString DistinctBadFileName() const override { return FInner.DistinctBadFileName(); }

private:
    // What the loop can ask of the reader at one row, read in advance. The
    // texts are in the chunk's Text, so that a chunk is a few allocations,
    // made and freed by the reading thread: chunks are handed back to it.
    struct TRow {
        std::exception_ptr NextError;  // what the Next that led here raised
        bool HasRow = false;
        int RowNo = 0;
        int RowCount = 0;
        std::exception_ptr PositionError;
        size_t FirstSpan = 0;  // the position, then ColumnValue and FilteredValue of each column
        std::vector<std::exception_ptr> ValueErrors;  // by span after the position; empty unless a value raised
        std::vector<TLogCapture::TEntry> Log;
    };
    struct TSpan {
        size_t Offset = 0;
        size_t Size = 0;
        bool Null = false;  // a null QString, which writers may take for NULL
    };
    struct TChunk {
        std::vector<TRow> Rows;
        std::vector<TSpan> Spans;
        std::u16string Text;

        void Clear();
        TSpan Add(QStringView text);
        // The span's text, written into reused unless another holds that.
        QString TextOf(size_t span, QString& reused) const;
    };

    void StartReading();
    void ReadAhead();
    void ReadRows();
    // Moves the inner reader on and adds the row it then stands on, with
    // what that logged.
    void ReadNextRow(TChunk& chunk);
    TRow ReadNextRowLogged(TChunk& chunk);
    TRow ReadRow(TChunk& chunk, std::exception_ptr nextError) const;
    // An emptied chunk the loop is done with, else a new one.
    TChunk SpareChunk();
    void Deliver(TChunk& chunk);
    QString Value(size_t slot) const;
    const TRow& Current() const { return FChunk.Rows[FIndex]; }

    TDataReader& FInner;
    const int FChunkRows;
    const int FQueuedChunks;
    const bool FSequential;
    const bool FFiltersValues;
    std::vector<QString> FColumnNames;
    std::vector<std::exception_ptr> FColumnNameErrors;

    // The loop's side: the chunk it reads, and its row there.
    TChunk FChunk;
    size_t FIndex = 0;
    // The loop's strings of the values, two per value in turns from row to
    // row: a writer keeps a value it was given until the next row's value
    // replaces it, so the string of the row before that is free again, and
    // its storage is reused instead of allocating a string per value.
    mutable std::vector<QString> FValueStrings;
    size_t FRowTurn = 0;

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TChunk> FQueue;
    std::vector<TChunk> FSpare;  // chunks the loop is done with
    bool FReaderDone = false;
    std::exception_ptr FFailure;  // what ended the reading thread early
    std::atomic<bool> FStopRequested = false;
    std::thread FThread;
    int FReadRowNo = 0;  // the reading thread's: the row the inner reader stands on
};

}  // namespace quillmar

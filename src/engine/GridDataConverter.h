#pragma once

#include "engine/IterativeConverter.h"
#include "session/DataWriter.h"
#include "source/DataReader.h"

#include <QStringList>

#include <deque>
#include <memory>

namespace quillmar {

class TBadFileCreator;
class TConvertItem;
class TDataReader;
class TDataWriter;
class TReadAheadReader;

// Moves the records of one item from its reader to its writer: each
// failing record is counted, reported and, when the destination rejected
// it, written to the bad file. A failure that is not about one record (the
// writer's EDbRunFailure, a failed commit, a bad file that cannot be
// written) ends the item as a run failure: the converted count is then the
// committed rows, and the log names the first record not written.
//
// A writer that writes in groups tells of a record's rejection only when
// its group is sent: the loop keeps what the report of each held record
// needs, and reports it then, as it would have at the record itself. Before
// any other record error it has the writer send its group, so that the
// errors reach the log and the bad file in record order.
//
// Outside the window the records are read on a thread of their own, a few
// groups ahead of the writing (TReadAheadReader); the loop sees the same
// records, values and failures in the same order either way.
class TGridDataConverter : public TIterativeConverter, private TWriteOutcomes {
public:
    TGridDataConverter();
    ~TGridDataConverter() override;

    void SetItem(TConvertItem& item) { FItem = &item; }
    // What the reader of the last item tells about the rows it read.
    QStringList ReaderNotes() const { return FReader ? FReader->RunNotes() : QStringList(); }

protected:
    void Init() override;
    void Start() override;
    void End() override;
    void Finalize() override;
    bool HasNext() const override;
    void Next() override;
    void ConvertOneRecord() override;
    bool IsSequential() const override;
    void CalcTotalRows() override;
    qint64 RowNo() const override;

private:
    enum class TRecordError { Read, SetValue, Write };

    // What the report of a rejected record needs, kept while the writer holds it.
    struct THeldRecord {
        qint64 Row = 0;
        QString Position;
        QStringList Values;
    };

    void Written() override;
    bool Rejected(const QString& message) override;
    // Keeps what the report of the current record needs; values are its
    // column values.
    void HoldCurrentRecord(QStringList values);
    // Has a grouping writer send what it holds; false when that ended the run.
    bool FlushWriter();
    void AnnounceWriteError(const QString& position, const QString& message);
    void RecordError(TRecordError kind, int column, const QString& value, const QString& message,
                     const THeldRecord* held = nullptr);
    void PhaseFailure(const QString& message);
    // Ends the item and the run; firstUnwritten 0 when no record is lost.
    void RunFailure(const QString& message, qint64 firstUnwritten);
    // Commits what the item wrote: AfterWork at the end of the run, else EndItem.
    void FinishWriter();
    void NoteWritten();
    // The first record of the uncommitted batch, else the first held one,
    // or else the given one.
    qint64 FirstUnwritten(qint64 current) const;
    QString WriteErrorText(const QString& position, const QStringList& values) const;
    QStringList CurrentValues() const;

    TConvertItem* FItem = nullptr;
    TDataReader* FReader = nullptr;  // the item's reader, or FReadAhead reading it
    std::unique_ptr<TReadAheadReader> FReadAhead;
    TDataWriter* FWriter = nullptr;
    TBadFileCreator* FBadFileCreator = nullptr;
    int FColumnCount = 0;
    // Records of this item the writer took, and of those the committed ones.
    qint64 FWrittenRows = 0;
    qint64 FCommittedRows = 0;
    qint64 FFirstPendingRow = 0;  // 0: nothing waits for a commit
    bool FWriterFailed = false;
    bool FGrouped = false;
    std::deque<THeldRecord> FHeld;
    // Set while the held records are sent ahead of another record's error.
    bool FFlushingForRecordError = false;
    // The record the loop would have stood on when the allowance ran out at
    // a held record (0: it stands there itself).
    qint64 FStopRow = 0;
};

}  // namespace quillmar

#pragma once

#include "engine/IterativeConverter.h"

namespace quillmar {

class TBadFileCreator;
class TConvertItem;
class TDataReader;
class TDataWriter;

// Moves the records of one item from its reader to its writer: each
// failing record is counted, reported and, when the destination rejected
// it, written to the bad file. A failure that is not about one record (the
// writer's EDbRunFailure, a failed commit, a bad file that cannot be
// written) ends the item as a run failure: the converted count is then the
// committed rows, and the log names the first record not written.
class TGridDataConverter : public TIterativeConverter {
public:
    void SetItem(TConvertItem& item) { FItem = &item; }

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

    void RecordError(TRecordError kind, int column, const QString& value, const QString& message);
    void PhaseFailure(const QString& message);
    // Ends the item and the run; firstUnwritten 0 when no record is lost.
    void RunFailure(const QString& message, qint64 firstUnwritten);
    // Commits what the item wrote: AfterWork at the end of the run, else EndItem.
    void FinishWriter();
    void NoteWritten();
    // The first record of the uncommitted batch, or else the given one.
    qint64 FirstUnwritten(qint64 current) const { return FFirstPendingRow > 0 ? FFirstPendingRow : current; }
    QString WriteErrorText() const;

    TConvertItem* FItem = nullptr;
    TDataReader* FReader = nullptr;
    TDataWriter* FWriter = nullptr;
    TBadFileCreator* FBadFileCreator = nullptr;
    int FColumnCount = 0;
    // Records of this item the writer took, and of those the committed ones.
    qint64 FWrittenRows = 0;
    qint64 FCommittedRows = 0;
    qint64 FFirstPendingRow = 0;  // 0: nothing waits for a commit
    bool FWriterFailed = false;
};

}  // namespace quillmar

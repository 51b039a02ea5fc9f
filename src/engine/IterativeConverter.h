#pragma once

#include "engine/ConvertStatus.h"

#include <atomic>

namespace quillmar {

// The phases of a run over records (initialise, start, loop, end,
// finalise) and the conditions that stop it before a record.
class TIterativeConverter {
public:
    virtual ~TIterativeConverter() = default;

    // Runs every phase; Finalize runs also when a phase raises, and the
    // failure is passed on.
    bool Execute();
    // The loop ends before the next record; may be called from another
    // thread than the one running the loop. A stop that comes while an item
    // is still being prepared holds for that item's loop too.
    void Stop()
    {
        FStopRequested = true;
        FStopped = true;
    }
    // A new run: an earlier user stop no longer holds.
    void ClearStopRequest() { FStopRequested = false; }
    bool IsStopped() const { return FStopped; }

    TConvertStatus& Status() { return FStatus; }
    const TConvertStatus& Status() const { return FStatus; }
    qint64 RecordIndex() const { return FRecordIndex; }
    const QString& Step() const { return FStep; }

protected:
    virtual void Init() {}
    virtual void Start();
    virtual void End() = 0;
    virtual void Finalize() {}
    virtual bool HasNext() const = 0;
    virtual void Next() = 0;
    virtual void ConvertOneRecord() = 0;
    virtual bool IsSequential() const { return FStatus.TotalRows == -1; }
    virtual void CalcTotalRows() = 0;
    virtual qint64 RowNo() const = 0;

    // Work after each record: counts, progress, the window's messages.
    virtual void AfterConvertOneRecord();

    int ErrorsToAllow = 0;  // 0: no limit
    int LoggedErrors = 0;

    bool ErrorLimitExceeded() const { return ErrorsToAllow > 0 && FStatus.ErrorCount > ErrorsToAllow; }
    // Says that the error allowance is used up, and ends the loop.
    void StopAtErrorLimit();
    // Ends this item's loop (the error allowance, a failed run), not the run.
    void Halt()
    {
        FHalted = true;
        FStopped = true;
    }

private:
    void Loop();
    bool ShouldStop();
    void SayWhereStopped();

    TConvertStatus FStatus;
    std::atomic<bool> FStopped = false;
    std::atomic<bool> FStopRequested = false;
    bool FHalted = false;
    qint64 FRecordIndex = 0;
    QString FStep;
};

}  // namespace quillmar

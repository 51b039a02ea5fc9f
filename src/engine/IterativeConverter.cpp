#include "engine/IterativeConverter.h"

#include "foundation/Logger.h"
#include "foundation/RunMode.h"

#include <QCoreApplication>
#include <QThread>

namespace quillmar {

bool TIterativeConverter::Execute()
{
    try {
        Init();
        Start();
        Loop();
        End();
    } catch (...) {
        Finalize();
        throw;
    }
    Finalize();
    return true;
}

void TIterativeConverter::Start()
{
    FStopped = FStopRequested.load();
    FHalted = false;
    LoggedErrors = 0;
    CalcTotalRows();
    FStatus.ConvertedCount = 0;
    FStatus.ErrorCount = 0;
    FStatus.StopReason.clear();
    FStatus.LastError.clear();
    FStatus.RunFailed = false;
    FStatus.StartTick = TickCount();
    TConvertStatus::Fire(FStatus.OnStart);
}

void TIterativeConverter::Loop()
{
    FRecordIndex = 0;
    FStep = QStringLiteral("HasNext");
    while (HasNext() && !ShouldStop()) {
        FStep = QStringLiteral("ConvertOneRecord");
        ConvertOneRecord();
        // Stopped by the record itself (the run failed, the allowance ran
        // out at a held record): the record was not handled. A user's stop
        // that came meanwhile from another thread lets the record count.
        if (FHalted)
            break;
        FStep = QStringLiteral("DoAfterConvertOneRecord");
        AfterConvertOneRecord();
        FStep = QStringLiteral("Next");
        Next();
        ++FRecordIndex;
    }
}

bool TIterativeConverter::ShouldStop()
{
    if (FStopped) {
        if (FStopRequested && !FHalted)
            SayWhereStopped();
        return true;
    }
    if (ErrorLimitExceeded()) {
        StopAtErrorLimit();
        return true;
    }
    return !IsSequential() && FStatus.TotalRows < RowNo();
}

// The rows before this one are converted; the log tells from where a
// new run would go on.
void TIterativeConverter::SayWhereStopped()
{
    FStatus.StopReason = QStringLiteral("Stopped by the user before Row %1.").arg(RowNo());
    TLog::Global().Info(FStatus.StopReason);
    TConvertStatus::Fire(FStatus.OnMessage);
}

void TIterativeConverter::StopAtErrorLimit()
{
    FStatus.StopReason = QStringLiteral("Maxinum error count (%1) exceeded. ").arg(ErrorsToAllow);
    TLog::Global().Info(FStatus.StopReason);
    TConvertStatus::Fire(FStatus.OnMessage);
    Halt();
}

void TIterativeConverter::AfterConvertOneRecord()
{
    FStatus.ConvertedCount = std::max<qint64>(0, RowNo() - FStatus.ErrorCount);
    TConvertStatus::Fire(FStatus.OnProgress);
    // A run on the window's own thread lets its Stop button act between
    // records; a run on a worker thread leaves the window to its own loop.
    if (IsWindowModeRun() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents();
}

}  // namespace quillmar

#include "engine/IterativeConverter.h"

#include "foundation/Logger.h"
#include "foundation/RunMode.h"

#include <QCoreApplication>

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
    FStopped = false;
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
        // Stopped by the record itself: the run failed, the record was not handled.
        if (FStopped)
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
    if (FStopped)
        return true;
    if (ErrorLimitExceeded()) {
        StopAtErrorLimit();
        return true;
    }
    return !IsSequential() && FStatus.TotalRows < RowNo();
}

void TIterativeConverter::StopAtErrorLimit()
{
    FStatus.StopReason = QStringLiteral("Maxinum error count (%1) exceeded. ").arg(ErrorsToAllow);
    TLog::Global().Info(FStatus.StopReason);
    TConvertStatus::Fire(FStatus.OnMessage);
    Stop();
}

void TIterativeConverter::AfterConvertOneRecord()
{
    FStatus.ConvertedCount = std::max<qint64>(0, RowNo() - FStatus.ErrorCount);
    TConvertStatus::Fire(FStatus.OnProgress);
    // Lets the window's Stop button act between records.
    if (IsWindowModeRun())
        QCoreApplication::processEvents();
}

}  // namespace quillmar

#pragma once

#include "engine/RunOutcome.h"
#include "engine/GridDataConverter.h"

#include <QStringList>

#include <atomic>

namespace quillmar {

class TConvertOutputer;
class TConvertSession;
class TBatchOutputer;

// Runs a whole session item by item through the record conversion loop
// and reports progress, totals and failures to its outputer.
class TConvertSessionExecutor {
public:
    void SetSession(TConvertSession& session);
    void SetOutputer(TConvertOutputer& outputer) { FOutputer = &outputer; }
    // Told how each item went; none by default.
    void SetBatchOutputer(TBatchOutputer* outputer) { FBatchOutputer = outputer; }
    // False when the run failed outside the items.
    bool Execute();
    // May be called from another thread than the one running Execute: the
    // current item ends before its next record, and no further item starts.
    void Stop();

    // How the run ended, as the exit code of an unattended run.
    TRunOutcome Outcome() const { return FOutcome; }
    qint64 TotalRecords() const { return FTotalRecords; }

private:
    void KeepSessionCopy();
    void RunItems();
    void RunItem(int index, QStringList& failed, QStringList& succeeded);
    void EndWrite();
    void ReportUnfinished(const QStringList& failures);
    // itemName names the item that failed, when one did.
    void ReportFailure(const QString& place, const QString& message, const QString& itemName = QString());
    void Report(const QString& text);
    void ReportItem(const QString& result, qint64 rows);

    TConvertSession* FSession = nullptr;
    TConvertOutputer* FOutputer = nullptr;
    TBatchOutputer* FBatchOutputer = nullptr;
    TGridDataConverter FConverter;
    int FItemCount = 0;
    qint64 FTotalRecords = 0;
    std::atomic<bool> FStopped = false;
    TRunOutcome FOutcome = TRunOutcome::Success;
};

}  // namespace quillmar

#pragma once

#include "engine/RunOutcome.h"
#include "engine/GridDataConverter.h"

#include <QStringList>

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
    // False when the run failed outside the items.
    bool Execute();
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

    TConvertSession* FSession = nullptr;
    TConvertOutputer* FOutputer = nullptr;
    TGridDataConverter FConverter;
    int FItemCount = 0;
    qint64 FTotalRecords = 0;
    bool FStopped = false;
    TRunOutcome FOutcome = TRunOutcome::Success;
};

}  // namespace quillmar

/*
 * Runs a conversion session one item at a time and reports through the outputer, the optional
 * batch outputer and the log. Execute checks the sources, prepares the outputers and calls
 * RunItems, which runs RunItem per index until stopped, then ends the write once and reports
 * totals. RunItem configures an item, runs the converter and files the item as succeeded, partly
 * failed or failed, while FOutcome only ever gets worse through Worse. SetSession must come first,
 * since every step reads FSession.
 */
#include "engine/ConvertSessionExecutor.h"

#include "engine/BatchOutputer.h"
#include "engine/Outputer.h"
#include "foundation/AppFolders.h"
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/LogAppender.h"
#include "foundation/Logger.h"
#include "foundation/RunMode.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"

namespace quillmar {

void TConvertSessionExecutor::SetSession(TConvertSession& session)
{
    FSession = &session;
    // The converter works on the session's convert item. The executor only configures items and
    // reads the converter's status.
    FConverter.SetItem(session.ConvertItem());
}

void TConvertSessionExecutor::Report(const QString& text)
{
    FOutputer->Output(text);
    TLog::Global().Debug(text);
}

bool TConvertSessionExecutor::Execute()
{
    // Only a window run saves a copy of the session. A failed save is logged and the run goes on.
    if (IsWindowModeRun())
        KeepSessionCopy();
    // The outcome, the stop flag and the converter's stop request are reset at the start, so the
    // same executor can run again.
    FOutcome = TRunOutcome::Success;
    FStopped = false;
    FConverter.ClearStopRequest();
    try {
        FSession->SourceSetOptions().CheckSources();
        FItemCount = FSession->ItemCount();
        if (FBatchOutputer) {
            FBatchOutputer->Reset();
            FBatchOutputer->SetItemCount(FItemCount);
        }
        FOutputer->SetStatus(FConverter.Status());
        FOutputer->Bind();
        // Execute returns true once RunItems comes back, even when items failed. FOutcome carries
        // how the items went.
        RunItems();
        return true;
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e);
        FOutputer->Output(message);
        TLog::Global().Error(QStringLiteral("In TConvertSessionExecutor.Execute, ") + message);
        FOutcome = TRunOutcome::Failure;
        return false;
    }
}

// A window run leaves a copy of the session it ran, for the error report.
void TConvertSessionExecutor::KeepSessionCopy()
{
    // The copy is named recent. followed by the session's default extension, in the data folder.
    const QString path = DataFolder() + QStringLiteral("recent.") + FSession->DefaultExt();
    const QString problem = CheckWritable(path);
    if (!problem.isEmpty()) {
        TLog::Global().Debug(QStringLiteral("Cannot create template session file \"%1\": %2").arg(path, problem));
        return;
    }
    try {
        FSession->Save(path);
        // The saved file's text is also written to the debug log.
        TLog::Global().Debug(ReadTextFile(path));
    } catch (const std::exception& e) {
        TLog::Global().Debug(QStringLiteral("Cannot dump session file: ") + ExceptionMessage(e));
    }
}

void TConvertSessionExecutor::RunItems()
{
    const QString word = TConvertSessionObjectFactory::GetItemWord(FSession->ConvertTypeOptions().SourceType);
    FTotalRecords = 0;
    QStringList failed;
    QStringList succeeded;

    Report(QStringLiteral("Start Convert"));
    FSession->ConvertItem().ResetWrite();
    int attempted = 0;
    // attempted counts only the items actually started, so a stop part way through makes Converted
    // smaller than Total.
    for (int index = 0; index < FItemCount && !FStopped; ++index) {
        ++attempted;
        RunItem(index, failed, succeeded);
    }
    FStopped = false;
    EndWrite();

    Report(QStringLiteral("Total Convert Records: ") + QString::number(FTotalRecords));
    Report(QStringLiteral("End Convert"));
    // The per-item totals appear only for more than one item. For example, 5 items with 4
    // attempted and 1 failed give Total 5, Converted 4, Succeeded 3 and Failed (partly) 1.
    if (FItemCount > 1) {
        const auto count = [](qsizetype n) { return QString::number(n); };
        Report(QStringLiteral("Total ") + count(FItemCount) + QLatin1Char(' ') + word);
        Report(QStringLiteral("Converted ") + count(attempted) + QLatin1Char(' ') + word);
        Report(QStringLiteral("Succeeded ") + count(attempted - failed.size()) + QLatin1Char(' ') + word);
        Report(QStringLiteral("Failed (partly) ") + count(failed.size()) + QLatin1Char(' ') + word);
        if (!failed.isEmpty()) {
            Report(QStringLiteral("Failed (partly) ") + word + QLatin1Char(':'));
            for (const QString& name : failed)
                FOutputer->Output(name);
        }
    }
    if (FBatchOutputer)
        FBatchOutputer->EndBatch(FTotalRecords);
    // AfterConvert receives only the names of fully succeeded items. Each failure it returns is
    // reported as a warning.
    ReportUnfinished(FSession->SourceSetOptions().AfterConvert(succeeded));
}

void TConvertSessionExecutor::ReportItem(const QString& result, qint64 rows)
{
    if (!FBatchOutputer)
        return;
    FBatchOutputer->BeginItem(FSession->ItemSourceText());
    FBatchOutputer->SetItemResult(result);
    // A failed item's rows are left as they were.
    if (rows >= 0)
        FBatchOutputer->SetItemRows(rows);
    FBatchOutputer->SetItemDest(FSession->ItemDestText());
}

// An item left undone after its import (a file that could not be moved)
// would be imported again by the next run: a warning, never silence.
void TConvertSessionExecutor::ReportUnfinished(const QStringList& failures)
{
    for (const QString& failure : failures) {
        FOutputer->Output(LogLevelTag(TLogLevel::Warn) + failure);
        FOutcome = Worse(FOutcome, TRunOutcome::Warning);
    }
}

// The last item ends the write; when it never got to, the write ends here.
void TConvertSessionExecutor::EndWrite()
{
    try {
        FSession->ConvertItem().EndWrite();
    } catch (const std::exception& e) {
        // A failure while ending the write makes the run a failure, and it is reported without an
        // item name.
        ReportFailure(QStringLiteral("DataWriter.AfterWork"), ExceptionMessage(e));
    }
}

void TConvertSessionExecutor::RunItem(int index, QStringList& failed, QStringList& succeeded)
{
    const QString itemText = FSession->SourceSetOptions().GetItemText(index);
    // An item without text is named by its index, for example "Item on index: 3".
    const QString fallbackName = itemText.isEmpty() ? QStringLiteral("Item on index: ") + QString::number(index)
                                                    : itemText;
    try {
        FSession->ConfigureItem(index);
    } catch (const std::exception& e) {
        // A configuration failure skips the item entirely: there is no conversion, no AfterItem,
        // and no rows are added to the total.
        ReportFailure(QStringLiteral("ConvertSession.ConfigOne(%1)").arg(index), ExceptionMessage(e), fallbackName);
        ReportItem(QStringLiteral("Failed"), -1);
        failed << fallbackName;
        return;
    }
    QString name = FSession->SourceSetOptions().ItemOptions().GetSourceText();
    if (name.isEmpty())
        name = fallbackName;

    // An item the session cannot convert skips the converter, but it still goes through AfterItem
    // and is judged by the converter's status.
    if (FSession->CanConvertItem()) {
        try {
            FConverter.Execute();
        } catch (const std::exception& e) {
            const QString message = ExceptionMessage(e);
            // When the converter has a current step, the debug line names that step as the reason.
            // The outputer still gets the exception message.
            const QString reason = FConverter.Step().isEmpty() ? message : FConverter.Step();
            TLog::Global().Debug(QStringLiteral("MaybeExceptReason: %1 , DataIndex: %2. ").arg(reason).arg(FConverter.RecordIndex()));
            ReportFailure(QStringLiteral("GridDataConverter.Execute"), message, name);
            ReportItem(QStringLiteral("Failed"), -1);
            failed << name;
            return;
        }
        // Data read only in part is told, though the rows are as asked.
        for (const QString& note : FConverter.ReaderNotes())
            FOutputer->Output(LogLevelTag(TLogLevel::Warn) + note);
    }
    try {
        // AfterItem failures are only logged. They change neither the outcome nor the item's
        // result.
        FSession->AfterItem(index);
    } catch (const std::exception& e) {
        TLog::Global().Debug(QStringLiteral("ConvertSession.AfterConvertOne(%1): ").arg(index) + ExceptionMessage(e));
    }

    const TConvertStatus& status = FConverter.Status();
    // Converted rows count toward the total even for an item that failed or converted only partly.
    FTotalRecords += status.ConvertedCount;
    if (status.RunFailed) {
        // The destination or the bad file takes no more: no further item.
        FOutcome = Worse(FOutcome, TRunOutcome::Failure);
        failed << name;
        // Setting FStopped ends the loop in RunItems after this item.
        FStopped = true;
        ReportItem(QStringLiteral("Failed"), status.ConvertedCount);
    } else if (FConverter.IsStopped() || status.ErrorCount > 0) {
        FOutcome = Worse(FOutcome, TRunOutcome::Warning);
        failed << name;
        ReportItem(QStringLiteral("Partly"), status.ConvertedCount);
    } else {
        succeeded << name;
        ReportItem(QStringLiteral("Success"), status.ConvertedCount);
    }
}

void TConvertSessionExecutor::ReportFailure(const QString& place, const QString& message, const QString& itemName)
{
    FOutcome = Worse(FOutcome, TRunOutcome::Failure);
    FOutputer->Output(QStringLiteral("Convert Failed"));
    FOutputer->Output(QStringLiteral("ConvertSessionExecutor.Convert ") + place + QStringLiteral(" Exception"));
    if (!itemName.isEmpty())
        FOutputer->Output(QStringLiteral("Failed: ") + itemName);
    FOutputer->Output(message);
    // The message is compared exactly after trimming. Only on a match is the hint about closing
    // the file added.
    if (message.trimmed() == QLatin1String("I/O error 32"))
        FOutputer->Output(QStringLiteral("Please close data file if it is opened in other application."));
    const QString item = itemName.isEmpty() ? QString() : QStringLiteral(", ") + itemName;
    // The log line reads "In place, item, message", and the item part is omitted when no item name
    // is given.
    TLog::Global().Error(QStringLiteral("In ") + place + item + QStringLiteral(", ") + message);
}

void TConvertSessionExecutor::Stop()
{
    // With FStopped set, the loop in RunItems starts no further item.
    FStopped = true;
    FConverter.Stop();
    FOutputer->Output(QStringLiteral("Stopped"));
}

}  // namespace quillmar

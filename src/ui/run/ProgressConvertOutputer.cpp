/*
 * Carries a conversion run's events from the worker thread to the run page. Output lines are
 * collected under a lock, and a single posted call appends each batch to the list. OnProgress only
 * stores the position atomically; a 250 ms timer on the window's thread reads it and moves the
 * monitor. Start and end events post their monitor updates through TWindowPost, so the monitor's
 * controls are touched only on the window's thread.
 */
#include "ui/run/ProgressConvertOutputer.h"

#include "engine/ConvertStatus.h"
#include "source/DataReader.h"

#include <QMetaObject>
#include <QPlainTextEdit>

#include <algorithm>
#include <limits>

namespace quillmar::ui {

void TWindowPost::Post(std::function<void()> work)
{
    // AutoConnection runs the work directly when called on FContext's thread, and queued
    // otherwise.
    QMetaObject::invokeMethod(&FContext, std::move(work), Qt::AutoConnection);
}

TProgressConvertOutputer::TProgressConvertOutputer(QProgressBar& bar, QLabel& message, QLabel& percent, QLabel& notify,
                                                   QPlainTextEdit& output)
    : TConvertOutputer(QString()), FMonitor(bar, message, percent, notify), FOutput(&output)
{
    // Blocks beyond the limit are dropped from the top of the list.
    output.setMaximumBlockCount(OutputLineLimit);
    FRefresh.setInterval(RefreshMilliseconds);
    QObject::connect(&FRefresh, &QTimer::timeout, &FRefresh, [this] { ShowPosition(); });
}

qint64 TProgressConvertOutputer::UpdateInterval(qint64 totalRows)
{
    // For example, 50 rows give 1, 150 give 2 (rounded up), 2500 give 25, and more than 10000 give
    // 100.
    if (totalRows < 100)
        return 1;
    if (totalRows <= 10000)
        return (totalRows + 99) / 100;
    return 100;
}

void TProgressConvertOutputer::Output(const QString& text)
{
    // The base outputer gets each line first.
    TConvertOutputer::Output(text);
    bool first = false;
    {
        const std::lock_guard guard(FPendingLock);
        // Only the call that finds the list empty posts a flush. Later lines join that batch, so
        // 500 lines between flushes cost one post.
        first = FPendingLines.isEmpty();
        FPendingLines << text;
    }
    // One hand-over carries every line that comes before the window takes it.
    if (first)
        FWindow.Post([this] { FlushOutput(); });
}

void TProgressConvertOutputer::FlushOutput()
{
    QStringList lines;
    {
        const std::lock_guard guard(FPendingLock);
        // The lines are swapped out under the lock and appended outside it. A line arriving after
        // the swap finds the list empty and posts again.
        lines.swap(FPendingLines);
    }
    // Record errors span lines ended by CR LF, as in the log file.
    if (FOutput && !lines.isEmpty())
        FOutput->appendPlainText(lines.join(QLatin1Char('\n')).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TProgressConvertOutputer::Clear()
{
    {
        const std::lock_guard guard(FPendingLock);
        // Discards pending lines, so a flush already posted appends nothing.
        FPendingLines.clear();
    }
    if (FOutput)
        FOutput->clear();
    FMonitor.Reset();
}

void TProgressConvertOutputer::OnError()
{
    Output(Status().LastError);
}

// The window's run log says why and where a run stopped early, as the
// unattended run log does.
void TProgressConvertOutputer::OnMessage()
{
    Output(Status().StopReason);
}

namespace {

qint64 KnownTotal(qint64 totalRows)
{
    // A negative or unknown count becomes -1, which the monitor treats as no total.
    return totalRows < 0 || totalRows == TDataReader::UnknownRowCount ? -1 : totalRows;
}

}  // namespace

void TProgressConvertOutputer::OnStart()
{
    const qint64 total = KnownTotal(Status().TotalRows);
    // Reset at once, so the first tick after the posted start does not show the previous run's
    // count.
    FPosition = 0;
    FWindow.Post([this, total] {
        FMonitor.StartTimer();
        FMonitor.SetTotal(total);
        // An unknown total uses the largest value, giving an interval of 100.
        FMonitor.SetUpdateInterval(UpdateInterval(total < 0 ? std::numeric_limits<qint64>::max() : total));
        FMonitor.Progress(0);
        FRefresh.start();
    });
}

void TProgressConvertOutputer::OnProgress()
{
    // Relaxed order is enough: only this value is read, and no other data depends on it.
    FPosition.store(Status().ConvertedCount, std::memory_order_relaxed);
}

void TProgressConvertOutputer::ShowPosition()
{
    // The last position the display would have taken.
    const qint64 position = FPosition.load(std::memory_order_relaxed);
    // Rounds down to a multiple of the interval so Progress draws it. For example, 1234 with
    // interval 25 gives 1225.
    FMonitor.Progress(position - position % std::max<qint64>(1, FMonitor.UpdateInterval()));
}

void TProgressConvertOutputer::OnEnd()
{
    const TConvertStatus& status = Status();
    const qint64 total = KnownTotal(status.TotalRows);
    const qint64 converted = status.ConvertedCount;
    // Built on the worker thread from the status and captured by value into the posted work.
    QString summary = QString::number(converted) + QStringLiteral(" records") + QStringLiteral(",    Elapsed: ")
                      + ElapsedText(status.Elapsed());
    if (!status.SourceText.isEmpty() && !status.DestText.isEmpty())
        summary += QStringLiteral(".    ") + status.SourceText + QStringLiteral(",    ") + status.DestText;
    summary += QStringLiteral(".    ");
    if (status.ErrorCount > 0)
        summary += QString::number(status.ErrorCount) + QStringLiteral(" rows can not convert.");
    QString notice = status.LastError.isEmpty() ? QString() : QStringLiteral("Error, please see log.    ");
    notice += status.StopReason;
    FWindow.Post([this, total, converted, summary, notice] {
        // The timer stops first, so a late tick cannot overwrite the summary with Progress text.
        FRefresh.stop();
        // With an unknown total, Finish then makes the converted count the bar's maximum.
        FMonitor.SetTotal(total);
        FMonitor.Finish(converted);
        FMonitor.Message(summary);
        if (!notice.isEmpty())
            FMonitor.Notify(notice);
    });
    // The output list ends the item as the run log does.
    for (const QString& line : ItemSummaryLines(status))
        Output(line);
}

}  // namespace quillmar::ui

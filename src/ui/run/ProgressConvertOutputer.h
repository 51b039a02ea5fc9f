#pragma once

#include "engine/Outputer.h"
#include "ui/run/GUIProgressMonitor.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>

namespace quillmar::ui {

// Hands work to the window's thread: at once when called there, else
// queued in order behind what was handed before. Work still queued when
// the object goes is dropped.
class TWindowPost {
public:
    void Post(std::function<void()> work);

private:
    QObject FContext;
};

// The run page's outputer: the output list and the progress bar and
// labels, fed by a run on a worker thread. Each output line also goes to
// the log file; the lines are those of an unattended run's log, the
// labels show the page's own summary. The position is shown a few times a
// second whatever the record rate, so that a fast run does not flood the window
// and a slow one still shows its time going on.
class TProgressConvertOutputer : public TConvertOutputer {
public:
    static constexpr int RefreshMilliseconds = 250;
    // Lines kept in the output list; the log file keeps them all.
    static constexpr int OutputLineLimit = 50000;

    TProgressConvertOutputer(QProgressBar& bar, QLabel& message, QLabel& percent, QLabel& notify,
                             QPlainTextEdit& output);

    void Output(const QString& text) override;
    void Clear() override;
    // The run is over, also when an item ended without its end event: the
    // display stops following it.
    void RunEnded() { FRefresh.stop(); }
    TGUIProgressMonitor& Monitor() { return FMonitor; }

    // 1 below 100 rows, a hundredth of the rows up to 10000, then 100.
    static qint64 UpdateInterval(qint64 totalRows);

protected:
    void OnError() override;
    void OnMessage() override;
    void OnStart() override;
    void OnEnd() override;
    void OnProgress() override;

private:
    void FlushOutput();
    void ShowPosition();

    TGUIProgressMonitor FMonitor;
    QPointer<QPlainTextEdit> FOutput;
    QTimer FRefresh;
    std::atomic<qint64> FPosition = 0;
    std::mutex FPendingLock;
    QStringList FPendingLines;
    // Declared last: queued work goes before the members it uses.
    TWindowPost FWindow;
};

}  // namespace quillmar::ui

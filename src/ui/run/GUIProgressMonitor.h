#pragma once

#include "foundation/ProgressMonitor.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <functional>

namespace quillmar::ui {

// Shows a long operation's progress on a page: the bar, the message
// ("12 records / 100 records    Elapsed: ...    Remaining: ..."), the
// percent and a notice in blue. Used on the window's thread only.
class TGUIProgressMonitor : public TProgressMonitor {
public:
    using TClock = std::function<qint64()>;

    // The controls belong to the page; a control that is gone is skipped.
    TGUIProgressMonitor(QProgressBar& bar, QLabel& message, QLabel& percent, QLabel& notify);

    void SetTotal(qint64 total) override;
    // Only every UpdateInterval-th position is shown.
    void Progress(qint64 position) override;
    void Finish(qint64 position) override;
    void Reset() override;
    void Notify(const QString& text) override;
    void Message(const QString& text) override;
    void StartTimer() override;
    // The message, four blanks and the text.
    void AppendMessage(const QString& text);

    const QString& UnitWord() const { return FUnitWord; }
    void SetUnitWord(const QString& word) { FUnitWord = word; }
    qint64 UpdateInterval() const { return FUpdateInterval; }
    void SetUpdateInterval(qint64 interval) { FUpdateInterval = interval; }
    qint64 Total() const { return FTotal; }
    // Milliseconds for the elapsed time; tests set their own.
    void SetClock(TClock clock) { FClock = std::move(clock); }

    // "hh:mm:ss" of the time left: elapsed / (position / total) - elapsed;
    // 0 when position or total is 0, unknown without a total.
    static QString RemainingText(qint64 elapsed, qint64 position, qint64 total);

private:
    void MoveBar(qint64 position);
    void ShowPercent(qint64 position);

    QPointer<QProgressBar> FBar;
    QPointer<QLabel> FMessage;
    QPointer<QLabel> FPercent;
    QPointer<QLabel> FNotify;
    QString FUnitWord = QStringLiteral("records");
    qint64 FTotal = -1;
    qint64 FUpdateInterval = 0;
    qint64 FStartTick = 0;
    TClock FClock;
};

}  // namespace quillmar::ui

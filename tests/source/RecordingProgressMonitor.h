#pragma once

#include "foundation/ProgressMonitor.h"

#include <QStringList>

#include <functional>

namespace quillmar::test {

// A progress monitor that writes down every call, as "Progress 10" or
// "Notify Download Complete.", and can act on a position report.
class RecordingProgressMonitor : public TProgressMonitor {
public:
    QStringList Calls;
    // Called after each Progress is recorded.
    std::function<void(qint64)> OnProgress;

    void SetTotal(qint64 total) override { Calls.append(QStringLiteral("SetTotal %1").arg(total)); }
    void Progress(qint64 position) override
    {
        Calls.append(QStringLiteral("Progress %1").arg(position));
        if (OnProgress)
            OnProgress(position);
    }
    void Finish(qint64 position) override { Calls.append(QStringLiteral("Finish %1").arg(position)); }
    void Reset() override { Calls.append(QStringLiteral("Reset")); }
    void Notify(const QString& text) override { Calls.append(QStringLiteral("Notify ") + text); }
    void Message(const QString& text) override { Calls.append(QStringLiteral("Message ") + text); }
    void StartTimer() override { Calls.append(QStringLiteral("StartTimer")); }

    // The positions of the Progress calls, in order.
    QList<qint64> Positions() const
    {
        QList<qint64> positions;
        for (const QString& call : Calls) {
            if (call.startsWith(QLatin1String("Progress ")))
                positions.append(call.mid(9).toLongLong());
        }
        return positions;
    }
};

}  // namespace quillmar::test

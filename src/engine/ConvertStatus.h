#pragma once

#include <QString>

#include <functional>

namespace quillmar {

// Progress, errors and totals of the item being converted, and the hooks
// through which they reach the current outputer.
struct TConvertStatus {
    using Hook = std::function<void()>;

    Hook OnStart;
    Hook OnEnd;
    Hook OnError;
    Hook OnMessage;
    Hook OnProgress;

    qint64 TotalRows = 0;
    qint64 ConvertedCount = 0;  // records handled minus errors, never below 0
    qint64 ErrorCount = 0;
    qint64 StartTick = 0;
    qint64 EndTick = 0;
    QString StopReason;
    QString LastError;
    QString SourceText;
    QString DestText;
    // A failure that is not about one record ended the item, and the run
    // with it: a lost connection, a full disk, a failed commit, a bad file
    // that cannot be written. ConvertedCount then counts committed rows only.
    bool RunFailed = false;

    // Milliseconds since StartTick.
    qint64 Elapsed() const;

    static void Fire(const Hook& hook)
    {
        if (hook)
            hook();
    }
};

// The total of rows as shown: the number, or "?" while the reader cannot
// know it (TDataReader::UnknownRowCount).
QString TotalRowsText(qint64 totalRows);

// "hh:mm:ss" of milliseconds: whole hours and minutes, seconds rounded.
QString ElapsedText(qint64 milliseconds);

// A millisecond tick count for elapsed times.
qint64 TickCount();

}  // namespace quillmar

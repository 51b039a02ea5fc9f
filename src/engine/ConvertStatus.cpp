/*
 * Keeps the process-wide millisecond clock that run status timing reads, and formats row totals
 * and durations for display.
 */
#include "engine/ConvertStatus.h"

#include "source/DataReader.h"

#include <QElapsedTimer>

namespace quillmar {

qint64 TickCount()
{
    // Started on the first call, so ticks count from the first use in the process and StartTick
    // and EndTick share one origin.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

qint64 TConvertStatus::Elapsed() const
{
    return TickCount() - StartTick;
}

QString TotalRowsText(qint64 totalRows)
{
    const bool known = totalRows >= 0 && totalRows != TDataReader::UnknownRowCount;
    return known ? QString::number(totalRows) : QStringLiteral("?");
}

QString ElapsedText(qint64 milliseconds)
{
    const qint64 hours = milliseconds / 3600000;
    const qint64 minutes = (milliseconds / 60000) % 60;
    // Half a second rounds up: 3725600 ms gives 1 hour, 62 % 60 = 2 minutes and (5600 + 500) /
    // 1000 = 6 seconds, shown as "01:02:06".
    const qint64 seconds = ((milliseconds % 60000) + 500) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

}  // namespace quillmar

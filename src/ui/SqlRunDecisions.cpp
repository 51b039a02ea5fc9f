/*
 * Small text rules the query window uses to choose how to run a script, how to count its records
 * and when to refresh the progress line.
 */
#include "ui/SqlRunDecisions.h"

namespace quillmar::ui {

bool IsResultSetText(const QString& script)
{
    const QString start = script.trimmed().toLower();
    return start.startsWith(QLatin1String("select")) || start.startsWith(QLatin1String("pragma"));
}

bool CountsRecords(const QString& script, bool dialectAllows)
{
    const QString lower = script.trimmed().toLower();
    return dialectAllows && !lower.startsWith(QLatin1String("pragma")) && !lower.contains(QLatin1String(" pivot"));
}

QString RecordCountText(const QString& script)
{
    return QStringLiteral("select count(*) from (") + script.trimmed() + QStringLiteral(") counted");
}

QString ProgressText(qint64 total)
{
    return QStringLiteral("Executing... %1 Affected").arg(total);
}

bool ReachesNextThousand(qint64 before, qint64 after)
{
    // Integer division compares thousands: 999 to 1000 gives 0 to 1, true; 1500 to 1999 stays at
    // 1, false.
    return after / 1000 > before / 1000;
}

}  // namespace quillmar::ui

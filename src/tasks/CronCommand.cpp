/*
 * Produces the shell command a crontab line runs for a scheduled task, escapes it for cron, and
 * reads back the run record that command writes. The command sets now once, so the optional guard
 * and both record writes use the same start time. ReadRunRecord tells a running run from a
 * finished one by whether the record holds one field or two.
 */
#include "tasks/CronCommand.h"

#include "tasks/ShellQuote.h"
#include "tasks/TaskScheduler.h"

#include <QFile>
#include <QProcess>

namespace quillmar {

namespace {

void RefuseLineBreaks(const QString& text, const char* what)
{
    // Checked before quoting, since a quoted word would still carry the break and split the
    // crontab line.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        throw ETaskError(QStringLiteral("The %1 of a scheduled task cannot hold a line break.").arg(QLatin1String(what)));
}

}  // namespace

QString TaskShellCommand(const TScheduledTask& task, const QString& runRecordFile, const QString& guard)
{
    RefuseLineBreaks(task.ApplicationName, "application");
    RefuseLineBreaks(task.Parameters, "parameters");
    RefuseLineBreaks(task.WorkingDirectory, "working directory");
    RefuseLineBreaks(runRecordFile, "run record");
    if (task.ApplicationName.isEmpty())
        throw ETaskError(QStringLiteral("The scheduled task has no application."));

    const QString record = ShellQuote(runRecordFile);
    QString run = ShellQuote(task.ApplicationName);
    // Split as QProcess splits a command line, then each word is quoted again, so the shell passes
    // exactly those words.
    const QStringList parameters = QProcess::splitCommand(task.Parameters);
    if (!parameters.isEmpty())
        run += QLatin1Char(' ') + ShellQuoteAll(parameters);
    run += QStringLiteral(" >/dev/null 2>&1");
    if (!task.WorkingDirectory.isEmpty())
        run = QStringLiteral("cd ") + ShellQuote(task.WorkingDirectory) + QStringLiteral(" && ") + run;

    // The first write holds only the start; the second overwrites it with start and exit code, and
    // $? there is that of the run, since nothing runs in between. E.g. "1700000000" while running,
    // "1700000000 0" after.
    const QString body = QStringLiteral("{ printf '%s\\n' \"$now\" > %1; %2; printf '%s %s\\n' \"$now\" \"$?\" > %1; }").arg(record, run);
    return QStringLiteral("now=$(date +%s); ") + (guard.isEmpty() ? body : guard + QStringLiteral(" && ") + body);
}

QString CronEscape(const QString& command)
{
    QString escaped = command;
    // "date +%s" must reach the shell as written, so each % becomes \%.
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return escaped;
}

TRunRecord ReadRunRecord(const QString& fileName)
{
    TRunRecord record;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    // simplified folds the line end and repeated blanks, so "1700000000 3\n" splits into two
    // fields.
    const QStringList fields = QString::fromUtf8(file.readAll()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = false;
    const qint64 started = fields.value(0).toLongLong(&ok);
    // A missing, empty or unparsable record reads as never ran.
    if (!ok)
        return record;
    record.LastRunTime = QDateTime::fromSecsSinceEpoch(started);
    record.Running = fields.size() < 2;
    if (!record.Running)
        record.ExitCode = fields[1].toInt();
    return record;
}

}  // namespace quillmar

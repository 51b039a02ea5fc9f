/*
 * Formats a conversion status as text and sends a run's messages to their outputs. TOutputer
 * appends each line to its log file. TConvertOutputer::Bind installs lambdas on the status hooks,
 * so the status calls the outputer's event methods. SetStatus must come before Bind, and the
 * outputer must outlive those hooks, because each lambda captures this. TLogConvertOutputer also
 * prints each line to the console with a time stamp, and limits how often the progress line is
 * redrawn on a terminal.
 */
#include "engine/Outputer.h"

#include "engine/ConvertStatus.h"
#include "foundation/Console.h"
#include "foundation/LogAppender.h"

namespace quillmar {

QString ProgressText(const TConvertStatus& status)
{
    const qint64 elapsed = status.Elapsed();
    // Elapsed is in milliseconds, so the rate is records per second, for example 5000 records in
    // 2500 ms gives 2000. The multiplication comes before the integer division to keep precision,
    // and zero elapsed gives 0 rather than dividing by zero.
    const qint64 rate = elapsed > 0 ? status.ConvertedCount * 1000 / elapsed : 0;
    return QStringLiteral("%1 of %2 records, %3 records/s, elapsed %4")
        .arg(status.ConvertedCount)
        .arg(TotalRowsText(status.TotalRows))
        .arg(rate)
        .arg(ElapsedText(elapsed));
}

QStringList ItemSummaryLines(const TConvertStatus& status)
{
    QStringList lines;
    if (!status.SourceText.isEmpty() && !status.DestText.isEmpty())
        lines << status.SourceText << status.DestText;
    QString summary = QString::number(status.ConvertedCount) + QStringLiteral(" records") + QStringLiteral("    Elapsed: ")
                      + ElapsedText(status.Elapsed());
    if (status.ErrorCount > 0)
        summary += QStringLiteral(".  ") + QString::number(status.ErrorCount) + QStringLiteral(" rows can not convert.");
    lines << summary;
    return lines;
}

void TOutputer::Output(const QString& text)
{
    AppendLogLine(FLogFile, text);
}

void TConvertOutputer::Bind()
{
    // FStatus is dereferenced here, so SetStatus must already have been called.
    FStatus->OnError = [this] { OnError(); };
    FStatus->OnMessage = [this] { OnMessage(); };
    FStatus->OnStart = [this] { OnStart(); };
    FStatus->OnEnd = [this] { OnEnd(); };
    FStatus->OnProgress = [this] { OnProgress(); };
}

void TLogConvertOutputer::Output(const QString& text)
{
    // The line goes to the log file first, then to the console with the time stamp.
    TConvertOutputer::Output(text);
    TConsole::PrintLine(QLatin1Char('[') + LogTimeStamp() + QStringLiteral("] ") + text);
}

void TLogConvertOutputer::OnProgress()
{
    if (!TConsole::IsTerminal())
        return;
    // Redrawing costs more than a record: a few times a second is enough.
    const TConvertStatus& status = Status();
    const qint64 elapsed = status.Elapsed();
    // With ticks in milliseconds, a call at 150 after a draw at 0 is skipped and one at 210
    // redraws. OnStart resets the tick for each run.
    if (elapsed - FLastProgressTick < 200)
        return;
    FLastProgressTick = elapsed;
    TConsole::ShowProgress(ProgressText(status));
}

void TLogConvertOutputer::OnError()
{
    Output(Status().LastError);
}

void TLogConvertOutputer::OnMessage()
{
    Output(Status().StopReason);
}

void TLogConvertOutputer::OnEnd()
{
    // The progress line is ended before the summary so the summary lines do not overwrite it.
    TConsole::EndProgress();
    for (const QString& line : ItemSummaryLines(Status()))
        Output(line);
}

}  // namespace quillmar

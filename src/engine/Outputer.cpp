#include "engine/Outputer.h"

#include "engine/ConvertStatus.h"
#include "foundation/LogAppender.h"

namespace quillmar {

void TOutputer::Output(const QString& text)
{
    AppendLogLine(FLogFile, text);
}

void TConvertOutputer::Bind()
{
    FStatus->OnError = [this] { OnError(); };
    FStatus->OnMessage = [this] { OnMessage(); };
    FStatus->OnStart = [this] { OnStart(); };
    FStatus->OnEnd = [this] { OnEnd(); };
    FStatus->OnProgress = [this] { OnProgress(); };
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
    const TConvertStatus& status = Status();
    if (!status.SourceText.isEmpty() && !status.DestText.isEmpty()) {
        Output(status.SourceText);
        Output(status.DestText);
    }
    QString summary = QString::number(status.ConvertedCount) + QStringLiteral(" records") + QStringLiteral("    Elapsed: ")
                      + ElapsedText(status.Elapsed());
    if (status.ErrorCount > 0)
        summary += QStringLiteral(".  ") + QString::number(status.ErrorCount) + QStringLiteral(" rows can not convert.");
    Output(summary);
}

}  // namespace quillmar

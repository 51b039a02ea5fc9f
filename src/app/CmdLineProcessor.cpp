#include "app/CmdLineProcessor.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"

namespace quillmar {

TCmdLineProcessor::TCmdLineProcessor(QStringList params, TSessionObjectFactory& sessionObjectFactory)
    : FParams(std::move(params)), FSessionObjectFactory(sessionObjectFactory)
{
}

TCmdLineProcessor::~TCmdLineProcessor()
{
    // The logger outlives the runner: it must not keep dangling appenders.
    if (FLogger && FRunLogAppender) {
        FLogger->RemoveAppender(*FRunLogAppender);
        FLogger->RemoveAppender(FConsoleAppender);
    }
}

TRunOutcome TCmdLineProcessor::Execute()
{
    if (FParams.IsEmpty())
        return TRunOutcome::Failure;
    FLogFile = FParams.Value(QStringLiteral("logfile"));
    FRunLogAppender = std::make_unique<TFileLogAppender>(FLogFile);
    FRunLogAppender->SetLevel(TLogLevel::Info);
    FLogger = &TLog::GetLogger(QStringLiteral("cmdline"));
    FLogger->AddAppender(*FRunLogAppender);
    FConsoleAppender.SetLevel(TLogLevel::Info);
    FLogger->AddAppender(FConsoleAppender);

    try {
        if (!Process())
            RecordOutcome(TRunOutcome::Failure);
    } catch (const Exception& e) {
        LogError(e.Message());
    } catch (const std::exception& e) {
        LogError(QString::fromUtf8(e.what()));
    }
    return FOutcome;
}

bool TCmdLineProcessor::Process()
{
    return false;
}

void TCmdLineProcessor::LogError(const QString& text)
{
    RecordOutcome(TRunOutcome::Failure);
    FLogger->Error(text);
}

}  // namespace quillmar

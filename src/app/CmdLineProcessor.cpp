#include "app/CmdLineProcessor.h"

#include "foundation/Config.h"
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
    // A log that cannot be opened would make every later report fail:
    // refuse the run at once, saying why (the caller prints it).
    CheckLogFileOpens(FLogFile);
    CheckLogFileUse();
    FRunLogAppender = std::make_unique<TFileLogAppender>(FLogFile);
    FRunLogAppender->SetLevel(TLogLevel::Info);
    FLogger = &TLog::GetLogger(QStringLiteral("cmdline"));
    FLogger->AddAppender(*FRunLogAppender);
    FConsoleAppender.SetLevel(TLogLevel::Info);
    FLogger->AddAppender(FConsoleAppender);
    // The program-wide settings change what a run does: say which apply.
    if (const QString settings = TConfig::Describe(); !settings.isEmpty())
        FLogger->Info(settings);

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

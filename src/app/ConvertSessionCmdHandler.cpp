#include "app/ConvertSessionCmdHandler.h"

#include "engine/ConvertSessionExecutor.h"
#include "engine/Outputer.h"
#include "session/ConvertSession.h"
#include "session/SessionObjectFactory.h"

namespace quillmar {

TRunOutcome TConvertSessionCmdHandler::Run(const QString& sessionPath, const QString& logFile)
{
    const std::unique_ptr<TConvertSession> session = FFactory.LoadSession(sessionPath);
    const std::unique_ptr<TLogConvertOutputer> outputer = FFactory.CreateOutputer(sessionPath, logFile);
    const std::unique_ptr<TConvertSessionExecutor> executor = FFactory.CreateExecutor(sessionPath);
    executor->SetSession(*session);
    executor->SetOutputer(*outputer);
    executor->Execute();
    return executor->Outcome();
}

}  // namespace quillmar

#include "app/ConvertSessionCmdHandler.h"

#include "dbwrite/ConvertObjectFactory.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/Outputer.h"
#include "schema/SessionTableCreator.h"
#include "session/ConvertSession.h"
#include "session/SessionObjectFactory.h"

namespace quillmar {

TRunOutcome TConvertSessionCmdHandler::Run(const QString& sessionPath, const QString& logFile)
{
    const std::unique_ptr<TConvertSession> session =
        FCreateTablesIn ? LoadCreatingTable(sessionPath) : FFactory.LoadSession(sessionPath);
    const std::unique_ptr<TLogConvertOutputer> outputer = FFactory.CreateOutputer(sessionPath, logFile);
    const std::unique_ptr<TConvertSessionExecutor> executor = FFactory.CreateExecutor(sessionPath);
    executor->SetSession(*session);
    executor->SetOutputer(*outputer);
    executor->Execute();
    return executor->Outcome();
}

std::unique_ptr<TConvertSession> TConvertSessionCmdHandler::LoadCreatingTable(const QString& sessionPath)
{
    // Loading reads the destination table's structure, which fails while the
    // table is missing: load without the database, create the table, and
    // let the run read the structure when it prepares the item.
    struct TDetachedDestination {
        TDBConvertObjectFactory* Writers = TDBConvertObjectFactory::Destination();
        TDetachedDestination() { TDBConvertObjectFactory::SetDestination(nullptr); }
        ~TDetachedDestination() { TDBConvertObjectFactory::SetDestination(Writers); }
        TDetachedDestination(const TDetachedDestination&) = delete;
        TDetachedDestination& operator=(const TDetachedDestination&) = delete;
    };
    std::unique_ptr<TConvertSession> session;
    {
        const TDetachedDestination detached;
        session = FFactory.LoadSession(sessionPath);
    }
    TSessionTableCreator(*FCreateTablesIn).CreateMissingTable(*session);
    return session;
}

}  // namespace quillmar

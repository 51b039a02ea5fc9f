/*
 * Builds the source and destination database factories from the kinds a subclass names, plus the
 * batch file creator over their logons. RunCommandLine passes all of them to a command-line
 * processor. CreateObjects must run before either factory getter is used.
 */
#include "app/DBConvertApp.h"

#include "app/DBConvertCmdLineProcessor.h"
#include "connection/DBObjectFactory.h"
#include "foundation/Exceptions.h"
#include "kinds/DatabaseKinds.h"
#include "session/SessionObjectFactory.h"

namespace quillmar {

TDBConvertApp::~TDBConvertApp()
{
    // The creator refers to the factories' logons; the source factory goes
    // first, as it was made first.
    FLogonBatchFileCreator.reset();
    FSourceDbFactory.reset();
    FTargetDbFactory.reset();
}

TDBConvertApp& TDBConvertApp::DBConvertInstance()
{
    auto* app = HasInstance() ? dynamic_cast<TDBConvertApp*>(&Instance()) : nullptr;
    if (!app)
        throw Exception(QStringLiteral("TDBConvertApp not create."));
    return *app;
}

TDBObjectFactory* TDBConvertApp::TargetDbFactory() const
{
    // With a shared database, the destination is the source factory, and FTargetDbFactory stays
    // empty.
    return IsSameDatabase() ? FSourceDbFactory.get() : FTargetDbFactory.get();
}

void TDBConvertApp::CreateObjects()
{
    RegisterDatabaseKinds();
    FSourceDbType = InitSourceDbType();
    FTargetDbType = InitTargetDbType();
    // An empty kind, as TJsonToDB gives for its source, leaves that factory null.
    if (!FSourceDbType.isEmpty())
        FSourceDbFactory = TDBObjectFactory::Create(FSourceDbType);
    if (!IsSameDatabase() && !FTargetDbType.isEmpty())
        FTargetDbFactory = TDBObjectFactory::Create(FTargetDbType);
    TDBObjectFactory* target = TargetDbFactory();
    // A missing factory hands the creator a null logon instead of a reference.
    FLogonBatchFileCreator = std::make_unique<TLogonBatchFileCreator>(
        FSourceDbFactory ? &FSourceDbFactory->Logon() : nullptr, target ? &target->Logon() : nullptr);
}

TRunOutcome TDBConvertApp::RunCommandLine()
{
    // Either factory may be null here; the processor checks for that before it logs on or runs
    // SQL.
    TDBConvertCmdLineProcessor processor(Arguments(), SessionObjectFactory(), SourceDbFactory(), TargetDbFactory());
    return processor.Execute();
}

}  // namespace quillmar

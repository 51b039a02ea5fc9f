#include "app/DBConvertApp.h"

#include "app/DBConvertCmdLineProcessor.h"
#include "connection/DBObjectFactory.h"
#include "foundation/Exceptions.h"
#include "kinds/DatabaseKinds.h"
#include "session/SessionObjectFactory.h"

namespace quillmar {

TDBConvertApp::~TDBConvertApp()
{
    // The source factory goes first, as it was made first.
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
    return IsSameDatabase() ? FSourceDbFactory.get() : FTargetDbFactory.get();
}

void TDBConvertApp::CreateObjects()
{
    RegisterDatabaseKinds();
    FSourceDbType = InitSourceDbType();
    FTargetDbType = InitTargetDbType();
    if (!FSourceDbType.isEmpty())
        FSourceDbFactory = TDBObjectFactory::Create(FSourceDbType);
    if (!IsSameDatabase() && !FTargetDbType.isEmpty())
        FTargetDbFactory = TDBObjectFactory::Create(FTargetDbType);
}

TRunOutcome TDBConvertApp::RunCommandLine()
{
    TDBConvertCmdLineProcessor processor(Arguments(), SessionObjectFactory(), SourceDbFactory(), TargetDbFactory());
    return processor.Execute();
}

}  // namespace quillmar

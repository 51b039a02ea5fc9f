/*
 * Gives conversion programs a checked way to get the single app instance and builds its session
 * object factory before any other objects.
 */
#include "app/ConvertApp.h"

#include "foundation/Exceptions.h"
#include "session/SessionObjectFactory.h"

namespace quillmar {

TConvertApp::~TConvertApp() = default;

TConvertApp& TConvertApp::ConvertInstance()
{
    // When the registered instance is some other TApp class, the cast yields null and the call
    // raises.
    auto* app = HasInstance() ? dynamic_cast<TConvertApp*>(&Instance()) : nullptr;
    if (!app)
        throw Exception(QStringLiteral("TConvertApp not create."));
    return *app;
}

void TConvertApp::Initialize()
{
    // The factory is made first, so CreateObjects in a subclass can already use it.
    FSessionObjectFactory = CreateSessionObjectFactory();
    CreateObjects();
}

}  // namespace quillmar

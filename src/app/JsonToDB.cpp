#include "app/JsonToDB.h"

#include "app/Usage.h"
#include "session/JsonToDBSessionObjectFactory.h"

#include <cstdio>

namespace quillmar {

int TJsonToDB::RunWindow()
{
    // The desktop windows are not part of this build yet: say how to run
    // an import unattended instead.
    std::fputs(UsageText().toLocal8Bit().constData(), stdout);
    return static_cast<int>(TRunOutcome::Failure);
}

std::unique_ptr<TSessionObjectFactory> TJsonToDB::CreateSessionObjectFactory()
{
    return TJsonToDBSessionObjectFactory::Create();
}

}  // namespace quillmar

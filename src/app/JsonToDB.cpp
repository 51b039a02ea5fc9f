#include "app/JsonToDB.h"

#include "session/JsonToDBSessionObjectFactory.h"

namespace quillmar {

std::unique_ptr<TSessionObjectFactory> TJsonToDB::CreateSessionObjectFactory()
{
    return TJsonToDBSessionObjectFactory::Create();
}

}  // namespace quillmar

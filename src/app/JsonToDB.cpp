/*
 * Supplies the JSON session object factory to database conversion programs that have no source
 * database.
 */
#include "app/JsonToDB.h"

#include "engine/JsonToDBSessionObjectFactory.h"

namespace quillmar {

std::unique_ptr<TSessionObjectFactory> TJsonToDB::CreateSessionObjectFactory()
{
    return TJsonToDBSessionObjectFactory::Create();
}

}  // namespace quillmar

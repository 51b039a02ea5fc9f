/*
 * Registers TRecordingDestOptions in the class registry under the name "TableDestOptions", so the
 * session factory builds it for that name.
 */
#include "session/SessionTestSupport.h"

#include "session/ClassRegistry.h"

namespace quillmar::test {

void UseRecordingDestOptions()
{
    TClassRegistry::RegisterClass<TRecordingDestOptions>(QStringLiteral("TableDestOptions"));
}

}  // namespace quillmar::test

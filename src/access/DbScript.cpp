/*
 * Splits the script and runs each statement in turn through one query with SetParamCheck(false),
 * so ":name" text reaches the server unchanged.
 */
#include "access/DbScript.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "access/SqlScriptSplitter.h"

namespace quillmar {

void TDbScript::Execute(const QString& scriptText)
{
    const std::unique_ptr<TDbQuery> query = FConnection.CreateQuery();
    query->SetParamCheck(false);
    for (const QString& statement : SplitSqlScript(scriptText)) {
        query->SetSQL(statement);
        query->Execute();
    }
}

}  // namespace quillmar

/*
 * Ties script execution and the data dictionary to the logon's current connection. The dictionary
 * is built lazily from the class that the logon's kind registered. It is rebuilt whenever the
 * logon's kind differs from the kind it was made for.
 */
#include "schema/UniDBObjectFactory.h"

#include "access/DbConnection.h"
#include "access/DbKindName.h"
#include "access/DbScript.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Logger.h"
#include "schema/DBDictionary.h"

namespace quillmar {

void TUniSqlExecutor::ExecuteScript(const QString& scriptText)
{
    TLog::Global().Debug(scriptText);
    TDbScript(FLogon.Connection()).Execute(scriptText);
}

TUniDBObjectFactory::TUniDBObjectFactory(const QString& dbType) : FLogon(dbType)
{
    // Builds the starting kind's dictionary at once, so a kind with no registered dictionary fails
    // at construction.
    CurrentDictionary();
}

TUniDBObjectFactory::~TUniDBObjectFactory() = default;

TDBDictionary& TUniDBObjectFactory::Dictionary()
{
    return CurrentDictionary();
}

TDBDictionary& TUniDBObjectFactory::CurrentDictionary()
{
    if (!FDictionary || FDictionaryKind != FLogon.DbType()) {
        FDictionary = TClassRegistry::CreateAs<TDBDictionary>(DbClassName(FLogon.DbType(), QStringLiteral("DBDictionary")));
        FDictionary->SetConnection(FLogon.Connection());
        FDictionaryKind = FLogon.DbType();
    }
    return *FDictionary;
}

}  // namespace quillmar

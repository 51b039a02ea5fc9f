/*
 * Ties each database kind to its logon option, dictionary and object factory classes, and keeps
 * the factory's dictionary in step with the logon's current kind. RegisterDatabaseKinds registers,
 * for each kind, the two classes by name in TClassRegistry and a factory maker with
 * TDBObjectFactory. These names are what TUniDBLogon::SetDbType and CurrentDictionary look up.
 * CurrentDictionary rebuilds the dictionary lazily whenever the logon's kind differs from the one
 * it was built for.
 */
#include "connection/UniDBObjectFactory.h"

#include "access/DbConnection.h"
#include "access/DbScript.h"
#include "connection/DbKindName.h"
#include "connection/OracleDBLogonOption.h"
#include "connection/PostgresDBLogonOption.h"
#include "connection/SqliteDBLogonOption.h"
#include "foundation/Logger.h"
#include "schema/OracleDBDictionary.h"
#include "schema/PostgresDBDictionary.h"
#include "schema/SqliteDBDictionary.h"
#include "session/ClassRegistry.h"

namespace quillmar {

void TUniSqlExecutor::ExecuteScript(const QString& scriptText)
{
    // The whole script is logged at debug level before it runs on the logon's current connection.
    TLog::Global().Debug(scriptText);
    TDbScript(FLogon.Connection()).Execute(scriptText);
}

TUniDBObjectFactory::TUniDBObjectFactory(const QString& dbType) : FLogon(dbType)
{
    // Builds the dictionary for the starting kind at once, so it exists before first use.
    CurrentDictionary();
}

TUniDBObjectFactory::~TUniDBObjectFactory() = default;

TDBDictionary& TUniDBObjectFactory::Dictionary()
{
    return CurrentDictionary();
}

TDBDictionary& TUniDBObjectFactory::CurrentDictionary()
{
    // After SetDbType switches kind, the old dictionary is bound to a connection that has since
    // been replaced. A new dictionary is therefore made and bound to the logon's new connection.
    if (!FDictionary || FDictionaryKind != FLogon.DbType()) {
        FDictionary = TClassRegistry::CreateAs<TDBDictionary>(DbClassName(FLogon.DbType(), QStringLiteral("DBDictionary")));
        FDictionary->SetConnection(FLogon.Connection());
        FDictionaryKind = FLogon.DbType();
    }
    return *FDictionary;
}

namespace {

template <typename LogonOption, typename Dictionary>
void RegisterKind(const QString& kind)
{
    TClassRegistry::Register(DbClassName(kind, QStringLiteral("DBLogonOption")),
                             [] { return std::make_unique<LogonOption>(); });
    TClassRegistry::Register(DbClassName(kind, QStringLiteral("DBDictionary")),
                             [] { return std::make_unique<Dictionary>(); });
    // The kind is captured by value, so each factory made this way is for that kind.
    TDBObjectFactory::RegisterKind(kind, [kind] { return std::make_unique<TUniDBObjectFactory>(kind); });
}

}  // namespace

void RegisterDatabaseKinds()
{
    RegisterKind<TOracleDBLogonOption, TOracleDBDictionary>(QStringLiteral("Oracle"));
    RegisterKind<TSqliteDBLogonOption, TSqliteDBDictionary>(QStringLiteral("SQLite"));
    RegisterKind<TPostgresDBLogonOption, TPostgresDBDictionary>(QStringLiteral("PostgreSQL"));
}

}  // namespace quillmar

#include "schema/TableCreatorRegistry.h"

#include "connection/DbKindName.h"
#include "foundation/ClassRegistry.h"
#include "schema/OracleTableCreator.h"
#include "schema/PostgresTableCreator.h"
#include "schema/SqliteTableCreator.h"

namespace quillmar {

namespace {

const QString ClassKind = QStringLiteral("TableCreator");

template <typename Creator>
void RegisterCreator(const QString& kind)
{
    TClassRegistry::Register(DbClassName(kind, ClassKind), [] { return std::make_unique<Creator>(); });
}

}  // namespace

void RegisterTableCreators()
{
    RegisterCreator<TOracleTableCreator>(QStringLiteral("Oracle"));
    RegisterCreator<TSqliteTableCreator>(QStringLiteral("SQLite"));
    RegisterCreator<TPostgresTableCreator>(QStringLiteral("PostgreSQL"));
}

std::unique_ptr<TTableCreator> CreateTableCreator(const QString& dbType)
{
    static const bool registered = [] {
        RegisterTableCreators();
        return true;
    }();
    Q_UNUSED(registered);
    return TClassRegistry::CreateAs<TTableCreator>(DbClassName(dbType, ClassKind));
}

}  // namespace quillmar

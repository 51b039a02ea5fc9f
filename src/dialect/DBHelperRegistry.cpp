#include "dialect/DBHelperRegistry.h"

#include "dialect/OracleDBHelper.h"
#include "dialect/PostgresDBHelper.h"
#include "dialect/SqliteDBHelper.h"
#include "foundation/ClassRegistry.h"

namespace quillmar {

QString NormalisedDBTypeName(const QString& typeName)
{
    struct TKind {
        QLatin1String Marker;
        QLatin1String Name;
    };
    static const TKind kinds[] = {
        {QLatin1String("postgres"), QLatin1String("Postgres")}, {QLatin1String("sql server"), QLatin1String("MsSql")},
        {QLatin1String("mysql"), QLatin1String("Mysql")},       {QLatin1String("sqlite"), QLatin1String("Sqlite")},
        {QLatin1String("dbf"), QLatin1String("DBF")},
    };
    for (const TKind& kind : kinds) {
        if (typeName.contains(kind.Marker, Qt::CaseInsensitive))
            return kind.Name;
    }
    return typeName;
}

void RegisterDBHelpers()
{
    TClassRegistry::RegisterClass<TOracleDBHelper>(QStringLiteral("OracleDBHelper"));
    TClassRegistry::RegisterClass<TSqliteDBHelper>(QStringLiteral("SqliteDBHelper"));
    TClassRegistry::RegisterClass<TPostgresDBHelper>(QStringLiteral("PostgresDBHelper"));
}

std::unique_ptr<TDBHelper> CreateDBHelper(const QString& typeName)
{
    static const bool registered = [] {
        RegisterDBHelpers();
        return true;
    }();
    Q_UNUSED(registered);
    const QString name = NormalisedDBTypeName(typeName) + QStringLiteral("DBHelper");
    return TClassRegistry::CreateAs<TDBHelper>(TClassRegistry::QualifiedName(name));
}

}  // namespace quillmar

/*
 * Turns kind names from settings and the command line into the driver's spelling, a per-kind
 * lookup key, or a registered class name, comparing names without regard to case.
 */
#include "access/DbKindName.h"

#include "access/DbDriverRegistry.h"
#include "access/DbErrors.h"
#include "foundation/ClassRegistry.h"

namespace quillmar {

QString CanonicalDbKind(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return DefaultDbKind;
    // Only registered kinds are matched, so a driver must be registered before its kind can be
    // named.
    for (const QString& kind : TDbDriverRegistry::Instance().Kinds())
        if (kind.compare(wanted, Qt::CaseInsensitive) == 0)
            return kind;
    throw EDatabaseError(QStringLiteral("Unknown database kind: ") + wanted);
}

QString NormalizeDbTypeName(const QString& dbType)
{
    static const std::pair<const char*, const char*> known[] = {
        {"postgres", "Postgres"}, {"sql server", "MsSql"}, {"mysql", "Mysql"}, {"sqlite", "Sqlite"}, {"dbf", "DBF"}};
    // The first table entry whose text appears anywhere in the name wins: "PostgreSQL" contains
    // "postgres" and gives "Postgres".
    for (const auto& [part, name] : known)
        if (dbType.contains(QLatin1String(part), Qt::CaseInsensitive))
            return QLatin1String(name);
    return dbType;
}

QString DbKindKey(const QString& dbType)
{
    return NormalizeDbTypeName(dbType.trimmed()).toLower();
}

QString DbClassName(const QString& dbType, const QString& classKind)
{
    return TClassRegistry::QualifiedName(NormalizeDbTypeName(dbType) + classKind);
}

}  // namespace quillmar

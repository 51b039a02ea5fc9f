#include "access/DbDriverRegistry.h"

#include "access/DbErrors.h"
#include "access/oracle/OracleConnection.h"
#include "access/postgres/PostgresConnection.h"
#include "access/sqlite/SqliteConnection.h"

namespace quillmar {

const TDbDriverRegistry& TDbDriverRegistry::Instance()
{
    static const TDbDriverRegistry registry;
    return registry;
}

TDbDriverRegistry::TDbDriverRegistry()
{
    FDrivers.push_back({QStringLiteral("Oracle"), [] { return std::make_unique<TOracleConnection>(); }});
    FDrivers.push_back({QStringLiteral("SQLite"), [] { return std::make_unique<TSqliteConnection>(); }});
    FDrivers.push_back({QStringLiteral("PostgreSQL"), [] { return std::make_unique<TPostgresConnection>(); }});
}

const TDbDriverRegistry::TDriver* TDbDriverRegistry::Find(const QString& kind) const
{
    for (const TDriver& driver : FDrivers) {
        if (driver.Kind.compare(kind.trimmed(), Qt::CaseInsensitive) == 0)
            return &driver;
    }
    return nullptr;
}

QStringList TDbDriverRegistry::Kinds() const
{
    QStringList kinds;
    for (const TDriver& driver : FDrivers)
        kinds.append(driver.Kind);
    return kinds;
}

bool TDbDriverRegistry::HasKind(const QString& kind) const
{
    return Find(kind) != nullptr;
}

std::unique_ptr<TDbConnection> TDbDriverRegistry::CreateConnection(const QString& kind) const
{
    if (const TDriver* driver = Find(kind))
        return driver->Create();
    throw EDatabaseError(QStringLiteral("Unknown database kind: %1").arg(kind));
}

}  // namespace quillmar

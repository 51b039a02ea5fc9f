/*
 * Keeps one process-wide list of database kinds and their connection factories. Register fills it
 * and Instance reads it; lookups trim the asked name and compare without regard to case.
 */
#include "access/DbDriverRegistry.h"

#include "access/DbConnection.h"
#include "access/DbErrors.h"

namespace quillmar {

TDbDriverRegistry& TDbDriverRegistry::Writable()
{
    // A function-local static is built on first use, so registrations made from other units'
    // static initialisers find it ready.
    static TDbDriverRegistry registry;
    return registry;
}

const TDbDriverRegistry& TDbDriverRegistry::Instance()
{
    return Writable();
}

void TDbDriverRegistry::Register(const QString& kind, Creator create)
{
    TDbDriverRegistry& registry = Writable();
    for (TDriver& driver : registry.FDrivers) {
        if (driver.Kind.compare(kind, Qt::CaseInsensitive) == 0) {
            // Replacing keeps the entry's place in the list and takes the new spelling of the
            // name.
            driver = {kind, std::move(create)};
            return;
        }
    }
    registry.FDrivers.push_back({kind, std::move(create)});
}

const TDbDriverRegistry::TDriver* TDbDriverRegistry::Find(const QString& kind) const
{
    for (const TDriver& driver : FDrivers) {
        // Only the asked name is trimmed, so " sqlite " finds "SQLite"; Register stores a name as
        // given.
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

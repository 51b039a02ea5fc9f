/*
 * Keeps a process-wide table from lower-cased kind name to creator, which RegisterKind fills and
 * Create looks up, and builds the kind-and-version text of an open connection.
 */
#include "connection/DBObjectFactory.h"

#include "access/DbConnection.h"

#include <QHash>

namespace quillmar {

namespace {

QHash<QString, TDBObjectFactory::Creator>& Kinds()
{
    // A function-local static, built on first use; registering a name twice keeps only the later
    // creator.
    static QHash<QString, TDBObjectFactory::Creator> kinds;
    return kinds;
}

}  // namespace

void TDBObjectFactory::RegisterKind(const QString& dbType, Creator creator)
{
    Kinds().insert(dbType.toLower(), std::move(creator));
}

std::unique_ptr<TDBObjectFactory> TDBObjectFactory::Create(const QString& dbType)
{
    const auto creator = Kinds().constFind(dbType.toLower());
    if (creator == Kinds().constEnd())
        return nullptr;
    return (*creator)();
}

QString TDBObjectFactory::GetDbInfo()
{
    if (!Logon().IsConnected())
        return {};
    return QStringLiteral("DB Type: ") + DbType() + QStringLiteral("\r\nVersion: ") + Connection().ServerVersion();
}

}  // namespace quillmar

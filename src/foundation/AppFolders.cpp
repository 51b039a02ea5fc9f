#include "foundation/AppFolders.h"

#include "foundation/Exceptions.h"

#include <QDir>
#include <QStandardPaths>

namespace quillmar {

QString RoamingAppDataFolder()
{
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString ForceAppDataSubFolder(const QString& name)
{
    const QString folder = RoamingAppDataFolder() + QLatin1Char('/') + name + QLatin1Char('/');
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create \"%1\"").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString DataFolder()
{
    return ForceAppDataSubFolder(QStringLiteral("Quillmar"));
}

}  // namespace quillmar

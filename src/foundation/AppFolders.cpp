/*
 * Locates the program's per-user folders: a subfolder path is the roaming application-data folder
 * plus the name and a trailing slash. DataFolder creates that folder, or throws when it cannot;
 * DataFolderPath only builds the path.
 */
#include "foundation/AppFolders.h"

#include "foundation/Exceptions.h"

#include <QDir>
#include <QStandardPaths>

namespace quillmar {

QString RoamingAppDataFolder()
{
#ifdef Q_OS_WIN
    // When APPDATA is unset this is empty, and subfolder paths become "/<name>/".
    return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

namespace {

const QString DataFolderName = QStringLiteral("Quillmar");

QString AppDataSubFolderPath(const QString& name)
{
    return RoamingAppDataFolder() + QLatin1Char('/') + name + QLatin1Char('/');
}

}  // namespace

QString ForceAppDataSubFolder(const QString& name)
{
    const QString folder = AppDataSubFolderPath(name);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create \"%1\"").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString DataFolder()
{
    return ForceAppDataSubFolder(DataFolderName);
}

QString DataFolderPath()
{
    return AppDataSubFolderPath(DataFolderName);
}

}  // namespace quillmar

#pragma once

#include <QString>

namespace quillmar {

// Where the program keeps its own files. On Windows the roaming
// application-data folder (%APPDATA%); elsewhere $XDG_DATA_HOME
// (~/.local/share).
QString RoamingAppDataFolder();
QString DocumentsFolder();

// RoamingAppDataFolder() + "/" + name + "/", created when missing. Raises
// Exception "Cannot create \"<folder>\"" when it cannot be created.
QString ForceAppDataSubFolder(const QString& name);

// The data folder, created when missing: config.ini, the exception log,
// session copies, proposed run logs.
QString DataFolder();
// The same folder's path, without creating it (for reading what may be there).
QString DataFolderPath();

}  // namespace quillmar

#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

struct TDbConnectParams;

// The description that names a connection in logs and in the list of
// recent databases: user + "@", server + ":", port + ":" (when above 0),
// database, each part only when it is set, without a trailing ":". It never
// holds the password.
QString ConnectionDescription(const TDbConnectParams& params);

// The per-user list of recent databases of one kind: one registry subkey
// per saved entry, named after the entry's description, and the value
// "LastServer" naming the entry used last.
//
// Registry and settings back ends treat both slashes as key separators, so
// an entry's subkey has "\" written as "_$slash$_" and "/" as "_$fslash$_";
// "//" in names written by older versions also reads back as "\".
QString RegistryEntryKeyName(const QString& entryName);
QString EntryNameFromKeyName(const QString& keyName);

// The saved entries' names; the subkey "LastTime" is not one.
QStringList RecentDatabaseNames(const QString& listKey);
QString ReadLastServer(const QString& listKey);
void WriteLastServer(const QString& listKey, const QString& entryName);

}  // namespace quillmar

/*
 * Builds the text that names a connection, maps recent-database entry names to registry subkey
 * names and back, and lists the saved entries and reads or writes the one used last.
 */
#include "connection/RecentDatabases.h"

#include "access/DbConnection.h"
#include "foundation/UserRegistry.h"

namespace quillmar {

namespace {

const QString Backslash = QStringLiteral("_$slash$_");
const QString Slash = QStringLiteral("_$fslash$_");
const QString LastServer = QStringLiteral("LastServer");

}  // namespace

QString ConnectionDescription(const TDbConnectParams& params)
{
    QString text;
    if (!params.Username.isEmpty())
        text += params.Username + QLatin1Char('@');
    if (!params.Server.isEmpty())
        text += params.Server + QLatin1Char(':');
    if (params.Port > 0)
        text += QString::number(params.Port) + QLatin1Char(':');
    text += params.Database;
    // Example: user "scott", server "db1", port 0 and an empty database give "scott@db1:", and the
    // trailing ":" is cut to leave "scott@db1".
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QString RegistryEntryKeyName(const QString& entryName)
{
    QString key = entryName;
    return key.replace(QLatin1Char('\\'), Backslash).replace(QLatin1Char('/'), Slash);
}

QString EntryNameFromKeyName(const QString& keyName)
{
    QString name = keyName;
    // Example: "a_$slash$_b" decodes to "a\b", and "a//b" also reads back as "a\b".
    return name.replace(Slash, QStringLiteral("/"))
        .replace(Backslash, QStringLiteral("\\"))
        .replace(QStringLiteral("//"), QStringLiteral("\\"));
}

QStringList RecentDatabaseNames(const QString& listKey)
{
    QStringList names;
    // The "LastTime" subkey is skipped however its letters are cased.
    for (const QString& key : RegistrySubKeys(listKey))
        if (key.compare(QLatin1String("LastTime"), Qt::CaseInsensitive) != 0)
            names << EntryNameFromKeyName(key);
    return names;
}

QString ReadLastServer(const QString& listKey)
{
    return ReadRegistryString(listKey, LastServer);
}

void WriteLastServer(const QString& listKey, const QString& entryName)
{
    WriteRegistryString(listKey, LastServer, entryName);
}

}  // namespace quillmar

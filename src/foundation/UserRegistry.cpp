/*
 * Maps registry-style keys onto QSettings. OpenKey turns backslashes into group separators. It
 * opens the native registry on Windows, or elsewhere a per-user settings file, where a leading
 * organisation prefix is stripped. Each function opens its own QSettings for a single call, so
 * nothing is held between calls. TMruList reads all its numbered values, edits the list in memory
 * and stores it back whole.
 */
#include "foundation/UserRegistry.h"

#include <QSettings>

#include <memory>

namespace quillmar {

namespace {

// Opens the store with the group of the key entered.
std::unique_ptr<QSettings> OpenKey(const QString& key)
{
    QString group = key;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
#ifdef Q_OS_WIN
    auto settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER"), QSettings::NativeFormat);
#else
    auto settings = std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Karsett"), QStringLiteral("Quillmar"));
    const QString ownRoot = QStringLiteral("Software/Karsett/");
    // The settings file is already named after the organisation and application, so only the part
    // of the key after the prefix becomes the group.
    if (group.startsWith(ownRoot, Qt::CaseInsensitive))
        group = group.mid(ownRoot.size());
#endif
    settings->beginGroup(group);
    return settings;
}

bool SamePath(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

}  // namespace

QString ReadRegistryString(const QString& key, const QString& valueName)
{
    auto settings = OpenKey(key);
    if (!settings->contains(valueName)) {
        // A missing value is created empty, so even a read writes to the store.
        settings->setValue(valueName, QString());
        return {};
    }
    return settings->value(valueName).toString();
}

void WriteRegistryString(const QString& key, const QString& valueName, const QString& text)
{
    OpenKey(key)->setValue(valueName, text);
}

QStringList RegistrySubKeys(const QString& key)
{
    return OpenKey(key)->childGroups();
}

void DeleteRegistryKey(const QString& key)
{
    // Removing the empty name inside the group removes the whole group, with its values and
    // subgroups.
    OpenKey(key)->remove(QString());
}

QStringList TMruList::Items() const
{
    auto settings = OpenKey(FKey);
    QStringList items;
    for (int i = 1; i <= MaxEntries; ++i) {
        const QString path = settings->value(QString::number(i)).toString();
        if (!path.isEmpty())
            items << path;
    }
    return items;
}

void TMruList::Add(const QString& path)
{
    QStringList items = Items();
    // Matching follows the platform: case-insensitive on Windows and exact elsewhere, so "A.txt"
    // and "a.txt" count as one entry only on Windows.
    items.removeIf([&](const QString& item) { return SamePath(item, path); });
    items.prepend(path);
    // The new path goes first and the list is cut to MaxEntries, so adding to a full list of 10
    // drops the oldest.
    Store(items.mid(0, MaxEntries));
}

void TMruList::Remove(const QString& path)
{
    QStringList items = Items();
    items.removeIf([&](const QString& item) { return SamePath(item, path); });
    Store(items);
}

void TMruList::Store(const QStringList& items) const
{
    auto settings = OpenKey(FKey);
    // Slots past the list's length are removed, so a list that shrank leaves no stale numbered
    // values behind.
    for (int i = 1; i <= MaxEntries; ++i) {
        if (i <= items.size())
            settings->setValue(QString::number(i), items[i - 1]);
        else
            settings->remove(QString::number(i));
    }
}

}  // namespace quillmar

#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

// The current user's registry hive. Keys are written as on Windows
// ("Software\Karsett\Quillmar"); on Windows they are the registry itself,
// elsewhere they live in ~/.config/Karsett/Quillmar.conf.
namespace registry_keys {
inline const QString Quillmar = QStringLiteral("Software\\Karsett\\Quillmar");
inline const QString Karsett = QStringLiteral("Software\\Karsett");
}  // namespace registry_keys

// Returns the value, or writes it as the empty text and returns that when
// the value does not exist yet.
QString ReadRegistryString(const QString& key, const QString& valueName);
void WriteRegistryString(const QString& key, const QString& valueName, const QString& text);

QStringList RegistrySubKeys(const QString& key);
void DeleteRegistryKey(const QString& key);

// A most-recently-used list of paths kept as the values "1".."n" of a key,
// newest first.
class TMruList {
public:
    static constexpr int MaxEntries = 10;

    explicit TMruList(QString key) : FKey(std::move(key)) {}

    const QString& Key() const { return FKey; }
    QStringList Items() const;
    // Moves the path to the top, adding it when new, and keeps MaxEntries.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store(const QStringList& items) const;

    QString FKey;
};

}  // namespace quillmar

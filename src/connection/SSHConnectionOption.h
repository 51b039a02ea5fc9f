#pragma once

#include <QString>

namespace quillmar {

// The SSH tunnel's settings, stored beside the connection settings that own
// them (same registry entry, same session-file section). Passwords are
// stored protected.
class TSSHConnectionOption {
public:
    static constexpr int DefaultSSHPort = 22;

    QString SSHHost;
    int SSHPort = DefaultSSHPort;
    QString SSHUserName;
    bool SSHSavePassword = false;
    QString SSHPassword;  // plain text, in memory only
    bool SSHPasswordEncrypted = false;

    void LoadFromRegistry(const QString& key);
    // The password is kept only when SSHSavePassword is set.
    void SaveToRegistry(const QString& key) const;
    void LoadFromFile(const QString& fileName, const QString& section);
    // The password is written (protected) whenever it is set.
    void SaveToFile(const QString& fileName, const QString& section) const;

    bool operator==(const TSSHConnectionOption&) const = default;
};

}  // namespace quillmar

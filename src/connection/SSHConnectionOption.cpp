#include "connection/SSHConnectionOption.h"

#include "connection/StoredValues.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"

namespace quillmar {

void TSSHConnectionOption::LoadFromRegistry(const QString& key)
{
    SSHHost = ReadRegistryString(key, QStringLiteral("SSHHost"));
    SSHPort = ReadRegistryString(key, QStringLiteral("SSHPort")).toInt();
    SSHUserName = ReadRegistryString(key, QStringLiteral("SSHUserName"));
    SSHSavePassword = ReadRegistryFlag(key, QStringLiteral("SSHSavePassword"));
    SSHPasswordEncrypted = ReadRegistryFlag(key, QStringLiteral("SSHPasswordEncrypted"));
    SSHPassword = PlainPassword(ReadRegistryString(key, QStringLiteral("SSHPassword")), SSHPasswordEncrypted);
}

void TSSHConnectionOption::SaveToRegistry(const QString& key) const
{
    WriteRegistryString(key, QStringLiteral("SSHHost"), SSHHost);
    WriteRegistryString(key, QStringLiteral("SSHPort"), QString::number(SSHPort));
    WriteRegistryString(key, QStringLiteral("SSHUserName"), SSHUserName);
    WriteRegistryFlag(key, QStringLiteral("SSHSavePassword"), SSHSavePassword);
    WriteRegistryFlag(key, QStringLiteral("SSHPasswordEncrypted"), true);
    WriteRegistryString(key, QStringLiteral("SSHPassword"), SSHSavePassword ? StoredPassword(SSHPassword) : QString());
}

void TSSHConnectionOption::LoadFromFile(const QString& fileName, const QString& section)
{
    const TMyIniFile ini(fileName);
    SSHHost = ini.ReadString(section, QStringLiteral("SSHHost"), QString());
    SSHPort = ini.ReadInteger(section, QStringLiteral("SSHPort"), DefaultSSHPort);
    SSHUserName = ini.ReadString(section, QStringLiteral("SSHUserName"), QString());
    SSHSavePassword = ini.ReadBool(section, QStringLiteral("SSHSavePassword"), false);
    SSHPasswordEncrypted = ini.ReadBool(section, QStringLiteral("SSHPasswordEncrypted"), false);
    SSHPassword = PlainPassword(ini.ReadString(section, QStringLiteral("SSHPassword"), QString()), SSHPasswordEncrypted);
}

void TSSHConnectionOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("SSHHost"), SSHHost);
    ini.WriteInteger(section, QStringLiteral("SSHPort"), SSHPort);
    ini.WriteString(section, QStringLiteral("SSHUserName"), SSHUserName);
    ini.WriteBool(section, QStringLiteral("SSHSavePassword"), SSHSavePassword);
    ini.WriteBool(section, QStringLiteral("SSHPasswordEncrypted"), true);
    ini.WriteString(section, QStringLiteral("SSHPassword"), StoredPassword(SSHPassword));
}

}  // namespace quillmar

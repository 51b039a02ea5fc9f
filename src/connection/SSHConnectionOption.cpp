/*
 * Loads and saves the SSH tunnel settings in the registry or in a session file. The Fields() table
 * handles host, port and user name; the two flags and the password are then read or written by
 * hand. On save the password goes through StoredPassword. On load PlainPassword turns it back,
 * guided by the SSHPasswordEncrypted flag read just before it.
 */
#include "connection/SSHConnectionOption.h"

#include "connection/StoredValues.h"
#include "foundation/MyIniFile.h"
#include "foundation/OptionFields.h"
#include "foundation/UserRegistry.h"

namespace quillmar {

namespace {

using TField = TOptionField<TSSHConnectionOption>;
// The keys before the password's, in the order they are written. The
// password keys stay written out below: the password is stored protected,
// "SSHPasswordEncrypted" is always written as set, and the registry keeps
// the password only when SSHSavePassword is set.
const TOptionFields<TSSHConnectionOption>& Fields()
{
    static const TOptionFields<TSSHConnectionOption> fields = {
        TField::Text("SSHHost", &TSSHConnectionOption::SSHHost),
        TField::Integer("SSHPort", &TSSHConnectionOption::SSHPort, TSSHConnectionOption::DefaultSSHPort),
        TField::Text("SSHUserName", &TSSHConnectionOption::SSHUserName),
    };
    return fields;
}

}  // namespace

void TSSHConnectionOption::LoadFromRegistry(const QString& key)
{
    Fields().LoadFromRegistry(*this, key);
    SSHSavePassword = ReadRegistryFlag(key, QStringLiteral("SSHSavePassword"));
    // The flag is read before the password because PlainPassword needs it to know how the stored
    // text was kept.
    SSHPasswordEncrypted = ReadRegistryFlag(key, QStringLiteral("SSHPasswordEncrypted"));
    SSHPassword = PlainPassword(ReadRegistryString(key, QStringLiteral("SSHPassword")), SSHPasswordEncrypted);
}

void TSSHConnectionOption::SaveToRegistry(const QString& key) const
{
    Fields().SaveToRegistry(*this, key);
    WriteRegistryFlag(key, QStringLiteral("SSHSavePassword"), SSHSavePassword);
    // Always true, because any password written below goes through StoredPassword.
    WriteRegistryFlag(key, QStringLiteral("SSHPasswordEncrypted"), true);
    // Without SSHSavePassword an empty string overwrites any password saved before.
    WriteRegistryString(key, QStringLiteral("SSHPassword"), SSHSavePassword ? StoredPassword(SSHPassword) : QString());
}

void TSSHConnectionOption::LoadFromFile(const QString& fileName, const QString& section)
{
    const TMyIniFile ini(fileName);
    Fields().Load(*this, ini, section);
    SSHSavePassword = ini.ReadBool(section, QStringLiteral("SSHSavePassword"), false);
    // Both flags read as false when the file lacks them.
    SSHPasswordEncrypted = ini.ReadBool(section, QStringLiteral("SSHPasswordEncrypted"), false);
    SSHPassword = PlainPassword(ini.ReadString(section, QStringLiteral("SSHPassword"), QString()), SSHPasswordEncrypted);
}

void TSSHConnectionOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TMyIniFile ini(fileName);
    Fields().Save(*this, ini, section);
    ini.WriteBool(section, QStringLiteral("SSHSavePassword"), SSHSavePassword);
    ini.WriteBool(section, QStringLiteral("SSHPasswordEncrypted"), true);
    // Unlike the registry, the file gets the password whatever SSHSavePassword says.
    ini.WriteString(section, QStringLiteral("SSHPassword"), StoredPassword(SSHPassword));
}

}  // namespace quillmar

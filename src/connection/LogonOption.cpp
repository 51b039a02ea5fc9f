/*
 * Reads and writes the logon settings every database kind shares, in the per-user recent list and
 * in session-file sections, and passes them between the settings and a connection with its SSH
 * tunnel. Each Load and Save of TDBLogonOption first runs the TLogonOption version for the
 * password keys, then adds the Unicode and SSH keys, and for files DBType, under the same entry
 * key or section. Passwords go out through StoredPassword and come in through PlainPassword, with
 * PasswordEncrypted passed along to the reader. Kinds override the connection hooks, which here do
 * nothing or use the plain Server and Port.
 */
#include "connection/LogonOption.h"

#include "connection/RecentDatabases.h"
#include "connection/SSHConnection.h"
#include "connection/StoredValues.h"
#include "access/DbConnection.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"

namespace quillmar {

QString TLogonOption::EntryKey(const QString& entryName) const
{
    // Each saved entry is a subkey of the kind's list key, so kinds never share entries.
    return GetRegistryKey() + QLatin1Char('\\') + RegistryEntryKeyName(entryName);
}

// The password keys are written out rather than listed: the password is
// stored protected, "PasswordEncrypted" is always written as set, the
// registry keeps the password only when "Save Password" (so named there) is
// set, and a session file always keeps it.
void TLogonOption::LoadFromRegistry(const QString& entryName)
{
    const QString key = EntryKey(entryName);
    SavePassword = ReadRegistryFlag(key, QStringLiteral("Save Password"));
    PasswordEncrypted = ReadRegistryFlag(key, QStringLiteral("PasswordEncrypted"));
    // PasswordEncrypted must be loaded first, since PlainPassword is given it together with the
    // stored text.
    Password = PlainPassword(ReadRegistryString(key, QStringLiteral("Password")), PasswordEncrypted);
}

void TLogonOption::SaveToRegistry(const QString& entryName) const
{
    const QString key = EntryKey(entryName);
    WriteRegistryFlag(key, QStringLiteral("Save Password"), SavePassword);
    WriteRegistryFlag(key, QStringLiteral("PasswordEncrypted"), true);
    // With SavePassword off an empty value is written, so a password saved earlier under this
    // entry is overwritten.
    WriteRegistryString(key, QStringLiteral("Password"), SavePassword ? StoredPassword(Password) : QString());
}

void TLogonOption::LoadFromFile(const QString& fileName, const QString& section)
{
    const TMyIniFile ini(fileName);
    SavePassword = ini.ReadBool(section, QStringLiteral("SavePassword"), false);
    PasswordEncrypted = ini.ReadBool(section, QStringLiteral("PasswordEncrypted"), false);
    Password = PlainPassword(ini.ReadString(section, QStringLiteral("Password"), QString()), PasswordEncrypted);
}

void TLogonOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TMyIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("SavePassword"), SavePassword);
    ini.WriteBool(section, QStringLiteral("PasswordEncrypted"), true);
    // A session file needs the password to run unattended, whatever
    // SavePassword says for the recent list.
    ini.WriteString(section, QStringLiteral("Password"), StoredPassword(Password));
}

QString TDBLogonOption::GetRegistryKey() const
{
    // GetDBType() is part of the key, so each kind keeps its own recent list.
    return registry_keys::Karsett + QLatin1Char('\\') + GetDBType() + QStringLiteral("List");
}

// Written out rather than listed: UseUnicode is a text kept as a flag,
// "DBType" is written for the next logon and read by it, not here, and the
// SSH settings are stored only while UseSSH is set.
void TDBLogonOption::LoadFromRegistry(const QString& entryName)
{
    TLogonOption::LoadFromRegistry(entryName);
    const QString key = EntryKey(entryName);
    // The registry holds UseUnicode as a flag, so a text such as " TRUE " comes back as "True".
    SetUseUnicodeFlag(ReadRegistryFlag(key, QStringLiteral("UseUnicode")));
    UseSSH = ReadRegistryFlag(key, QStringLiteral("UseSSH"));
    // With UseSSH off, SSHOption keeps whatever it held before the load.
    if (UseSSH)
        SSHOption.LoadFromRegistry(key);
}

void TDBLogonOption::SaveToRegistry(const QString& entryName) const
{
    TLogonOption::SaveToRegistry(entryName);
    const QString key = EntryKey(entryName);
    WriteRegistryFlag(key, QStringLiteral("UseUnicode"), UseUnicodeFlag());
    WriteRegistryFlag(key, QStringLiteral("UseSSH"), UseSSH);
    if (UseSSH)
        SSHOption.SaveToRegistry(key);
}

void TDBLogonOption::LoadFromFile(const QString& fileName, const QString& section)
{
    TLogonOption::LoadFromFile(fileName, section);
    const TMyIniFile ini(fileName);
    SetUseUnicodeFlag(ini.ReadBool(section, QStringLiteral("UseUnicode"), false));
    UseSSH = ini.ReadBool(section, QStringLiteral("UseSSH"), false);
    if (UseSSH)
        SSHOption.LoadFromFile(fileName, section);
}

void TDBLogonOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TLogonOption::SaveToFile(fileName, section);
    TMyIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("UseUnicode"), UseUnicodeFlag());
    ini.WriteBool(section, QStringLiteral("UseSSH"), UseSSH);
    // Only files get DBType; a later logon from the section reads it to pick the kind, and
    // LoadFromFile does not read it back.
    ini.WriteString(section, QStringLiteral("DBType"), GetDBType());
    if (UseSSH)
        SSHOption.SaveToFile(fileName, section);
}

QString TDBLogonOption::GetLogText() const
{
    // UseSSH is logged as -1 or 0 and UseUnicode as its text; the password is not among the
    // fields.
    return QStringLiteral("DBType: %1, UseSSH: %2, UseUnicode: %3")
        .arg(GetDBType(), UseSSH ? QStringLiteral("-1") : QStringLiteral("0"), UseUnicode);
}

void TDBLogonOption::ReadFromConnections(const TDbConnection& connection, const TSSHConnection& tunnel)
{
    UseSSH = tunnel.IsActive();
    tunnel.ReadSettings(SSHOption);
    if (!UseSSH)
        ReadFromConnection(connection);
}

void TDBLogonOption::ApplyToConnections(TDbConnection& connection, TSSHConnection& tunnel) const
{
    // The tunnel gets its settings before the connection; pointing the connection at the tunnel's
    // end is left to UseTunnel.
    tunnel.ApplySettings(SSHOption);
    ApplyToConnection(connection);
}

int TDBLogonOption::TunnelRemotePort(const TDbConnection& connection) const
{
    return connection.Params().Port;
}

void TDBLogonOption::UseTunnel(TDbConnection& connection, int localPort) const
{
    // Server and port are replaced in place, so reading the settings back from this connection no
    // longer gives the database host.
    connection.Params().Server = QStringLiteral("127.0.0.1");
    connection.Params().Port = localPort;
}

// A hook kinds may override; the shared settings need nothing before use or after connecting.
void TDBLogonOption::BeforeUse(TDbConnection& connection)
{
    Q_UNUSED(connection);
}

void TDBLogonOption::AfterConnect(TDbConnection& connection)
{
    Q_UNUSED(connection);
}

QString TDBLogonOption::GetDescription(const TDbConnection& connection) const
{
    return ConnectionDescription(connection.Params());
}

QString FirstParamValue(const TNameValueList& params, std::initializer_list<const char*> names)
{
    // Names are tried in the order given, so a kind-prefixed name such as oracle_username wins
    // over username when both appear.
    for (const char* name : names)
        if (const auto value = params.Find(QLatin1String(name)))
            return value->trimmed();
    return {};
}

QString CmdLineParam(const QString& name, const QString& value)
{
    // For name user and value scott this gives a blank, then user="scott".
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

}  // namespace quillmar

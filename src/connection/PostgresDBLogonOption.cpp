#include "connection/PostgresDBLogonOption.h"

#include "access/DbConnection.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"

namespace quillmar {

bool TPostgresDBLogonOption::Validate()
{
    if (Server.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Server.");
    else if (Database.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Database.");
    else if (Username.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Username.");
    else
        return true;
    return false;
}

void TPostgresDBLogonOption::LoadFromRegistry(const QString& entryName)
{
    TDBLogonOption::LoadFromRegistry(entryName);
    const QString key = EntryKey(entryName);
    Username = ReadRegistryString(key, QStringLiteral("Username"));
    Server = ReadRegistryString(key, QStringLiteral("Server"));
    Port = ReadRegistryString(key, QStringLiteral("Port"));
    Database = ReadRegistryString(key, QStringLiteral("Database"));
}

void TPostgresDBLogonOption::SaveToRegistry(const QString& entryName) const
{
    TDBLogonOption::SaveToRegistry(entryName);
    const QString key = EntryKey(entryName);
    WriteRegistryString(key, QStringLiteral("Username"), Username);
    WriteRegistryString(key, QStringLiteral("Server"), Server);
    WriteRegistryString(key, QStringLiteral("Port"), Port);
    WriteRegistryString(key, QStringLiteral("Database"), Database);
}

void TPostgresDBLogonOption::LoadFromFile(const QString& fileName, const QString& section)
{
    TDBLogonOption::LoadFromFile(fileName, section);
    const TMyIniFile ini(fileName);
    Username = ini.ReadString(section, QStringLiteral("Username"), QString());
    Server = ini.ReadString(section, QStringLiteral("Server"), QString());
    Port = ini.ReadString(section, QStringLiteral("Port"), DefaultPort);
    Database = ini.ReadString(section, QStringLiteral("Database"), QString());
}

void TPostgresDBLogonOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TDBLogonOption::SaveToFile(fileName, section);
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("Username"), Username);
    ini.WriteString(section, QStringLiteral("Server"), Server);
    ini.WriteString(section, QStringLiteral("Port"), Port);
    ini.WriteString(section, QStringLiteral("Database"), Database);
}

void TPostgresDBLogonOption::LoadFromParams(const TNameValueList& params)
{
    Username = FirstParamValue(params, {"username", "oracle_username"});
    Password = FirstParamValue(params, {"password", "oracle_password"});
    Server = FirstParamValue(params, {"server"});
    Port = FirstParamValue(params, {"port"});
    if (Port.isEmpty())
        Port = DefaultPort;
    Database = FirstParamValue(params, {"database", "oracle_database"});
}

QString TPostgresDBLogonOption::GetCmdLineText() const
{
    return CmdLineParam(QStringLiteral("dbtype"), GetDBType()) + CmdLineParam(QStringLiteral("server"), Server)
           + CmdLineParam(QStringLiteral("port"), Port) + CmdLineParam(QStringLiteral("database"), Database)
           + CmdLineParam(QStringLiteral("username"), Username) + CmdLineParam(QStringLiteral("password"), Password);
}

void TPostgresDBLogonOption::ReadFromConnection(const TDbConnection& connection)
{
    const TDbConnectParams& params = connection.Params();
    Username = params.Username;
    Password = params.Password;
    Server = params.Server;
    Port = QString::number(params.Port);
    Database = params.Database;
}

void TPostgresDBLogonOption::ApplyToConnection(TDbConnection& connection) const
{
    TDbConnectParams& params = connection.Params();
    params.Username = Username;
    params.Password = Password;
    params.Server = Server;
    params.Port = Port.trimmed().toInt();
    params.Database = Database;
}

}  // namespace quillmar

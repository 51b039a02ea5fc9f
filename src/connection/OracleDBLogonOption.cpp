/*
 * Holds the Oracle logon settings and carries them between the recent list, session files, the
 * command line and the Oracle connection. In each store the Oracle keys follow the shared ones
 * through the Fields table. ApplyToConnection folds Protocol, Server, Port and Database into the
 * connection's single server text, a TNS alias, Easy Connect text or host:port:SID, and
 * ReadFromConnection splits it back. The tunnel hooks rewrite the host and port inside that text
 * rather than the connection's Port.
 */
#include "connection/OracleDBLogonOption.h"

#include "access/DbConnection.h"
#include "access/oracle/OracleConnection.h"
#include "foundation/OptionFields.h"

namespace quillmar {

namespace {

using TField = TOptionField<TOracleDBLogonOption>;
// The keys after the shared ones, in the order they are written.
const TOptionFields<TOracleDBLogonOption>& Fields()
{
    // Port alone is given a default, DefaultPort, for a store that lacks it.
    static const TOptionFields<TOracleDBLogonOption> fields = {
        TField::Text("Username", &TOracleDBLogonOption::Username),
        TField::Text("Protocol", &TOracleDBLogonOption::Protocol),
        TField::Text("Server", &TOracleDBLogonOption::Server),
        TField::Text("Port", &TOracleDBLogonOption::Port, TOracleDBLogonOption::DefaultPort),
        TField::Text("Database", &TOracleDBLogonOption::Database),
        TField::Text("Mode", &TOracleDBLogonOption::Mode),
    };
    return fields;
}

}  // namespace

QString EasyConnectText(const QString& host, const QString& port, const QString& service)
{
    // Each part passes its check before joining; host db1, port 1521 and service sales give
    // db1:1521/sales.
    CheckOracleConnectWord(QStringLiteral("host name"), host);
    CheckOracleConnectPort(port);
    CheckOracleConnectWord(QStringLiteral("service name"), service);
    return host + QLatin1Char(':') + port + QLatin1Char('/') + service;
}

bool TOracleDBLogonOption::Validate()
{
    // The first missing field sets the message, in the order Username, Password, Database;
    // Protocol, Server and Port are not checked.
    if (Username.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Username.");
    else if (Password.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Password.");
    else if (Database.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Database.");
    else
        return true;
    return false;
}

void TOracleDBLogonOption::LoadFromRegistry(const QString& entryName)
{
    TDBLogonOption::LoadFromRegistry(entryName);
    // The Oracle keys go under the same entry key, after the shared ones.
    Fields().LoadFromRegistry(*this, EntryKey(entryName));
}

void TOracleDBLogonOption::SaveToRegistry(const QString& entryName) const
{
    TDBLogonOption::SaveToRegistry(entryName);
    Fields().SaveToRegistry(*this, EntryKey(entryName));
}

void TOracleDBLogonOption::LoadFromFile(const QString& fileName, const QString& section)
{
    TDBLogonOption::LoadFromFile(fileName, section);
    Fields().LoadFromFile(*this, fileName, section);
}

void TOracleDBLogonOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TDBLogonOption::SaveToFile(fileName, section);
    Fields().SaveToFile(*this, fileName, section);
}

void TOracleDBLogonOption::LoadFromParams(const TNameValueList& params)
{
    Username = FirstParamValue(params, {"oracle_username", "username"});
    Password = FirstParamValue(params, {"oracle_password", "password"});
    Database = FirstParamValue(params, {"oracle_database", "database"});
    // oracle_mode wins over mode and is lower-cased; mode is kept as typed, and ApplyToConnection
    // lower-cases it anyway.
    Mode = params.Contains(QStringLiteral("oracle_mode")) ? FirstParamValue(params, {"oracle_mode"}).toLower()
                                                           : FirstParamValue(params, {"mode"});
    // With neither unicode parameter UseUnicode is reset to False rather than kept.
    if (params.Contains(QStringLiteral("oracle_unicode")))
        UseUnicode = FirstParamValue(params, {"oracle_unicode"}).toLower();
    else if (params.Contains(QStringLiteral("unicode")))
        UseUnicode = FirstParamValue(params, {"unicode"});
    else
        UseUnicode = QStringLiteral("False");
    // The command line names the database by host:port:SID or by a TNS
    // alias; a bare alias must stay one rather than become "::alias".
    Protocol = Database.count(QLatin1Char(':')) >= 2 ? TcpIpConnect : OciConnect;
    // A host:port:SID database carries host and port itself, and ApplyToConnection passes such a
    // database through as it stands.
    Server.clear();
    Port.clear();
    // With server= (and port=) the database is a service on that host,
    // reached by the Easy Connect text host:port/service.
    const QString server = FirstParamValue(params, {"oracle_server", "server"});
    // Only an alias-style database is rewritten. server=db1 with database=sales and no port gives
    // db1, DefaultPort and sales joined as db1:port/sales; a host:port:SID database ignores
    // server= and port=.
    if (!server.isEmpty() && Protocol == OciConnect) {
        const QString port = FirstParamValue(params, {"oracle_port", "port"});
        Database = EasyConnectText(server, port.isEmpty() ? DefaultPort : port, Database);
    }
}

QString TOracleDBLogonOption::GetCmdLineText() const
{
    // With TcpIpConnect the three fields are joined as host:port:SID, so the database parameter
    // reads back as TcpIpConnect through its two colons.
    const QString database = Protocol == OciConnect ? Database : Server + QLatin1Char(':') + Port + QLatin1Char(':') + Database;
    return CmdLineParam(QStringLiteral("oracle_username"), Username) + CmdLineParam(QStringLiteral("oracle_password"), Password)
           + CmdLineParam(QStringLiteral("oracle_database"), database) + CmdLineParam(QStringLiteral("oracle_mode"), Mode)
           + CmdLineParam(QStringLiteral("oracle_unicode"), UseUnicode);
}

void TOracleDBLogonOption::ReadFromConnection(const TDbConnection& connection)
{
    const TDbConnectParams& params = connection.Params();
    Username = params.Username;
    Password = params.Password;
    // No colon means a TNS alias; otherwise the text is split at colons into Server, Port and
    // Database, and missing parts come back empty.
    if (!params.Server.contains(QLatin1Char(':'))) {
        Protocol = OciConnect;
        Database = params.Server;
        Server.clear();
        Port.clear();
    } else {
        Protocol = TcpIpConnect;
        const QStringList parts = params.Server.split(QLatin1Char(':'));
        Server = parts.value(0);
        Port = parts.value(1);
        Database = parts.value(2);
    }
    // cmSysDBA and cmSysOper map to sysdba and sysoper; any other value, or none, gives normal.
    const QString connectMode = params.SpecificOptions.Value(QStringLiteral("ConnectMode"));
    if (connectMode == QLatin1String("cmSysDBA"))
        Mode = QStringLiteral("sysdba");
    else if (connectMode == QLatin1String("cmSysOper"))
        Mode = QStringLiteral("sysoper");
    else
        Mode = QStringLiteral("normal");
    UseUnicode = params.SpecificOptions.Value(QStringLiteral("UseUnicode"));
}

void TOracleDBLogonOption::ApplyToConnection(TDbConnection& connection) const
{
    TDbConnectParams& params = connection.Params();
    params.Username = Username;
    params.Password = Password;
    // A Database that already holds two colons goes through as it stands, whatever Protocol says;
    // otherwise Protocol picks the alias or the three fields joined.
    if (Database.count(QLatin1Char(':')) < 2)
        params.Server = Protocol == OciConnect ? Database : Server + QLatin1Char(':') + Port + QLatin1Char(':') + Database;
    else
        params.Server = Database;
    // Direct is set for host:port:SID text and removed otherwise, so switching back to an alias or
    // Easy Connect text leaves no Direct behind.
    if (params.Server.count(QLatin1Char(':')) >= 2)
        params.SpecificOptions.SetValue(QStringLiteral("Direct"), QStringLiteral("True"));
    else
        params.SpecificOptions.Remove(QStringLiteral("Direct"));
    params.SpecificOptions.SetValue(QStringLiteral("UseUnicode"), UseUnicode);
    // CharLength is 0 with Unicode on and 1 with it off.
    params.SpecificOptions.SetValue(QStringLiteral("CharLength"), UseUnicodeFlag() ? QStringLiteral("0") : QStringLiteral("1"));
    const QString mode = Mode.toLower();
    // Mode compares in any case; anything but sysdba or sysoper gives cmNormal.
    params.SpecificOptions.SetValue(QStringLiteral("ConnectMode"), mode == QLatin1String("sysdba")    ? QStringLiteral("cmSysDBA")
                                                                   : mode == QLatin1String("sysoper") ? QStringLiteral("cmSysOper")
                                                                                                      : QStringLiteral("cmNormal"));
}

int TOracleDBLogonOption::TunnelRemotePort(const TDbConnection& connection) const
{
    const QStringList parts = connection.Params().Server.split(QLatin1Char(':'));
    // db1:1521:ORCL gives 1521; an alias, Easy Connect text or a port that is not a number gives
    // 0.
    return parts.size() >= 3 ? parts[1].trimmed().toInt() : 0;
}

void TOracleDBLogonOption::UseTunnel(TDbConnection& connection, int localPort) const
{
    QStringList parts = connection.Params().Server.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return;
    parts[0] = QStringLiteral("127.0.0.1");
    parts[1] = QString::number(localPort);
    connection.Params().Server = parts.join(QLatin1Char(':'));
}

}  // namespace quillmar

/*
 * Keeps PostgreSQL logon settings and moves them between the registry, session files, command-line
 * parameters and a live connection's parameters. For registry and file storage the base
 * TDBLogonOption handles the shared keys first, then the Fields() table adds this class's keys
 * after them. Command-line parameters and connection parameters are instead copied field by field.
 */
#include "connection/PostgresDBLogonOption.h"

#include "access/DbConnection.h"
#include "foundation/OptionFields.h"

namespace quillmar {

namespace {

using TField = TOptionField<TPostgresDBLogonOption>;
// The keys after the shared ones, in the order they are written.
const TOptionFields<TPostgresDBLogonOption>& Fields()
{
    // Built once on first use; Port carries DefaultPort as its default value.
    static const TOptionFields<TPostgresDBLogonOption> fields = {
        TField::Text("Username", &TPostgresDBLogonOption::Username),
        TField::Text("Server", &TPostgresDBLogonOption::Server),
        TField::Text("Port", &TPostgresDBLogonOption::Port, TPostgresDBLogonOption::DefaultPort),
        TField::Text("Database", &TPostgresDBLogonOption::Database),
    };
    return fields;
}

}  // namespace

bool TPostgresDBLogonOption::Validate()
{
    // The checks run in the order Server, Database, Username, and only the first missing one lands
    // in ErrorMessage; an empty password never fails.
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
    Fields().LoadFromRegistry(*this, EntryKey(entryName));
}

void TPostgresDBLogonOption::SaveToRegistry(const QString& entryName) const
{
    TDBLogonOption::SaveToRegistry(entryName);
    Fields().SaveToRegistry(*this, EntryKey(entryName));
}

void TPostgresDBLogonOption::LoadFromFile(const QString& fileName, const QString& section)
{
    TDBLogonOption::LoadFromFile(fileName, section);
    Fields().LoadFromFile(*this, fileName, section);
}

void TPostgresDBLogonOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TDBLogonOption::SaveToFile(fileName, section);
    Fields().SaveToFile(*this, fileName, section);
}

void TPostgresDBLogonOption::LoadFromParams(const TNameValueList& params)
{
    Username = FirstParamValue(params, {"username", "oracle_username"});
    Password = FirstParamValue(params, {"password", "oracle_password"});
    Server = FirstParamValue(params, {"server"});
    Port = FirstParamValue(params, {"port"});
    // An absent or empty port= gives "5432", so a command line need not name the port.
    if (Port.isEmpty())
        Port = DefaultPort;
    Database = FirstParamValue(params, {"database", "oracle_database"});
}

QString TPostgresDBLogonOption::GetCmdLineText() const
{
    // The keys are the ones LoadFromParams reads, so the text can be loaded back; dbtype is
    // "PostgreSQL" from GetDBType.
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
    // A port of 0 in the connection reads back as the text "0", not as DefaultPort.
    Port = QString::number(params.Port);
    Database = params.Database;
}

void TPostgresDBLogonOption::ApplyToConnection(TDbConnection& connection) const
{
    TDbConnectParams& params = connection.Params();
    params.Username = Username;
    params.Password = Password;
    params.Server = Server;
    // Surrounding blanks are dropped first; text that is not a number, such as "54x2", gives 0
    // from toInt.
    params.Port = Port.trimmed().toInt();
    params.Database = Database;
}

}  // namespace quillmar

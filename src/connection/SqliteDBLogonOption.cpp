#include "connection/SqliteDBLogonOption.h"

#include "access/DbConnection.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"

namespace quillmar {

bool TSqliteDBLogonOption::Validate()
{
    if (!Database.isEmpty())
        return true;
    ErrorMessage = QStringLiteral("Please enter Database.");
    return false;
}

void TSqliteDBLogonOption::LoadFromRegistry(const QString& entryName)
{
    TDBLogonOption::LoadFromRegistry(entryName);
    Database = ReadRegistryString(EntryKey(entryName), QStringLiteral("Database"));
}

void TSqliteDBLogonOption::SaveToRegistry(const QString& entryName) const
{
    TDBLogonOption::SaveToRegistry(entryName);
    WriteRegistryString(EntryKey(entryName), QStringLiteral("Database"), Database);
}

void TSqliteDBLogonOption::LoadFromFile(const QString& fileName, const QString& section)
{
    TDBLogonOption::LoadFromFile(fileName, section);
    Database = TMyIniFile(fileName).ReadString(section, QStringLiteral("Database"), QString());
}

void TSqliteDBLogonOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TDBLogonOption::SaveToFile(fileName, section);
    TMyIniFile(fileName).WriteString(section, QStringLiteral("Database"), Database);
}

void TSqliteDBLogonOption::LoadFromParams(const TNameValueList& params)
{
    Database = FirstParamValue(params, {"database", "oracle_database"});
    Password.clear();
}

QString TSqliteDBLogonOption::GetCmdLineText() const
{
    return CmdLineParam(QStringLiteral("dbtype"), GetDBType()) + CmdLineParam(QStringLiteral("database"), Database);
}

void TSqliteDBLogonOption::ReadFromConnection(const TDbConnection& connection)
{
    Database = connection.Params().Database;
}

void TSqliteDBLogonOption::ApplyToConnection(TDbConnection& connection) const
{
    connection.Params().Database = Database;
}

}  // namespace quillmar

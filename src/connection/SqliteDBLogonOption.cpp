/*
 * Keeps the SQLite logon settings, whose only field of its own is the database file path. Each
 * registry or file load and save first runs the shared TDBLogonOption part and then the Fields
 * table for Database under the same key or section. The other methods move Database between
 * command-line parameters, command-line text and a connection's parameters.
 */
#include "connection/SqliteDBLogonOption.h"

#include "access/DbConnection.h"
#include "foundation/OptionFields.h"

namespace quillmar {

namespace {

using TField = TOptionField<TSqliteDBLogonOption>;
// The key after the shared ones.
const TOptionFields<TSqliteDBLogonOption>& Fields()
{
    // A function-local static, so the table is built once, on first use.
    static const TOptionFields<TSqliteDBLogonOption> fields = {
        TField::Text("Database", &TSqliteDBLogonOption::Database),
    };
    return fields;
}

}  // namespace

bool TSqliteDBLogonOption::Validate()
{
    // An empty path fails, and the reason is left in ErrorMessage for the caller.
    if (!Database.isEmpty())
        return true;
    ErrorMessage = QStringLiteral("Please enter Database.");
    return false;
}

void TSqliteDBLogonOption::LoadFromRegistry(const QString& entryName)
{
    TDBLogonOption::LoadFromRegistry(entryName);
    Fields().LoadFromRegistry(*this, EntryKey(entryName));
}

void TSqliteDBLogonOption::SaveToRegistry(const QString& entryName) const
{
    TDBLogonOption::SaveToRegistry(entryName);
    Fields().SaveToRegistry(*this, EntryKey(entryName));
}

void TSqliteDBLogonOption::LoadFromFile(const QString& fileName, const QString& section)
{
    TDBLogonOption::LoadFromFile(fileName, section);
    Fields().LoadFromFile(*this, fileName, section);
}

void TSqliteDBLogonOption::SaveToFile(const QString& fileName, const QString& section) const
{
    TDBLogonOption::SaveToFile(fileName, section);
    Fields().SaveToFile(*this, fileName, section);
}

void TSqliteDBLogonOption::LoadFromParams(const TNameValueList& params)
{
    // The base LoadFromParams is not called, so only Database and Password change here. Password
    // is cleared because SQLite takes none.
    Database = FirstParamValue(params, {"database", "oracle_database"});
    Password.clear();
}

QString TSqliteDBLogonOption::GetCmdLineText() const
{
    // dbtype comes first, so that a logon from these parameters switches kind before the kind
    // reads "database".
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

/*
 * Manages the logon of one database: the kind's connection, its logon option object and an
 * optional SSH tunnel. SetDbType swaps the connection and option as a pair when the kind changes.
 * Each logon path disconnects, has the option apply its settings to both the connection and the
 * tunnel, opens the tunnel where wanted (which repoints the connection at the tunnel's local
 * port), then opens the connection and calls AfterConnect. CheckConnection probes with the kind's
 * test query and reopens once on failure.
 */
#include "connection/UniDBLogon.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "access/DbDriverRegistry.h"
#include "connection/CommandLinePassword.h"
#include "access/DbKindName.h"
#include "connection/LogonOption.h"
#include "connection/RecentDatabases.h"
#include "foundation/ClassRegistry.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/MyIniFile.h"

namespace quillmar {

TUniDBLogon::TUniDBLogon(const QString& dbType)
    : FSSHConnection(std::make_unique<TSSHConnection>())
{
    SetDbType(dbType);
}

TUniDBLogon::~TUniDBLogon()
{
    CloseConnections();
}

void TUniDBLogon::SetDbType(const QString& dbType)
{
    // Kinds are compared in canonical spelling, so "sqlite" and "SQLite" count as the same kind
    // and change nothing.
    const QString kind = CanonicalDbKind(dbType);
    if (kind == FDbType)
        return;
    // Both new objects are made before anything is closed, so an unknown kind throws while the old
    // connection and settings stay in place.
    auto connection = TDbDriverRegistry::Instance().CreateConnection(kind);
    auto option = TClassRegistry::CreateAs<TDBLogonOption>(DbClassName(kind, QStringLiteral("DBLogonOption")));
    CloseConnections();
    FLogonOption = std::move(option);
    FConnection = std::move(connection);
    FDbType = kind;
    FLogonOption->BeforeUse(*FConnection);
}

bool TUniDBLogon::LogonFromParams(const QStringList& params)
{
    const TNameValueList list = TNameValueList::FromLines(params);
    SetDbType(FirstParamValue(list, {"dbtype"}));
    FLogonOption->LoadFromParams(list);
    // A password= parameter shows in the process list; the same logon can
    // take it from a file or the environment instead.
    if (FLogonOption->Password.isEmpty())
        FLogonOption->Password = PasswordFromFileOrEnvironment(list);
    // The command line names no tunnel; one left from an earlier logon
    // from a session section must not come back in CheckConnection.
    FLogonOption->UseSSH = false;
    // Settings are applied only to a closed connection and tunnel. No tunnel is opened on this
    // path.
    Disconnect();
    FLogonOption->ApplyToConnections(*FConnection, *FSSHConnection);
    Connect(QStringLiteral("Can not via cmd login database "));
    FLogonOption->AfterConnect(*FConnection);
    // A failed open throws from Connect, so the return value reports the state after a successful
    // open.
    return IsConnected();
}

bool TUniDBLogon::LogonFromIni(const QString& sessionFile, const QString& section)
{
    SetDbType(TMyIniFile(sessionFile).ReadString(section, QStringLiteral("DBType"), QString()));
    FLogonOption->LoadFromFile(sessionFile, section);
    Disconnect();
    FLogonOption->ApplyToConnections(*FConnection, *FSSHConnection);
    const QString failurePrefix = QStringLiteral("Can not via ini login database ");
    // The tunnel must be open before Connect, because UseTunnel repoints the connection at the
    // tunnel's local port.
    if (FLogonOption->UseSSH)
        OpenTunnel(failurePrefix);
    Connect(failurePrefix);
    FLogonOption->AfterConnect(*FConnection);
    return IsConnected();
}

void TUniDBLogon::Connect(const QString& failurePrefix)
{
    try {
        // Closing first makes an already open connection reopen with the settings just applied.
        // Example: "Can not via cmd login database " + "orders.db" + ". " + the driver's error.
        FConnection->Close();
        FConnection->Open();
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TDBLogon.Connect: ") + e.Message());
        throw Exception(failurePrefix + FConnection->Params().Database + QStringLiteral(". ") + e.Message());
    }
    TLog::Global().Debug(QStringLiteral("TDBLogon.Connect: ") + FLogonOption->GetLogText());
}

void TUniDBLogon::OpenTunnel(const QString& failurePrefix)
{
    try {
        FSSHConnection->RemotePort = FLogonOption->TunnelRemotePort(*FConnection);
        FSSHConnection->Open();
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TDBLogon.OpenTunnel: ") + e.Message());
        throw Exception(failurePrefix + FConnection->Params().Database + QStringLiteral(". At SSH connect: ") + e.Message());
    }
    FLogonOption->UseTunnel(*FConnection, FSSHConnection->LocalPort);
}

void TUniDBLogon::LogonWithSettings()
{
    Disconnect();
    FLogonOption->ApplyToConnections(*FConnection, *FSSHConnection);
    try {
        if (FLogonOption->UseSSH) {
            FSSHConnection->RemotePort = FLogonOption->TunnelRemotePort(*FConnection);
            FSSHConnection->Open();
            FLogonOption->UseTunnel(*FConnection, FSSHConnection->LocalPort);
        }
        FConnection->Open();
        // The test query catches a target that opens but is not a usable database, such as a file
        // that is not an SQLite database.
        const QString testQuery = CreateDBHelper(FDbType)->ConnectionTestQuery();
        if (!testQuery.isEmpty()) {
            const auto query = FConnection->CreateQuery();
            query->SetSQL(testQuery);
            query->Open();
        }
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TDBLogon.LogonWithSettings: ") + e.Message());
        // Both the connection and the tunnel are closed before the original exception is rethrown
        // unchanged.
        Disconnect();
        throw;
    }
    FLogonOption->AfterConnect(*FConnection);
    TLog::Global().Debug(QStringLiteral("TDBLogon.Connect: ") + FLogonOption->GetLogText());
}

bool TUniDBLogon::PassesTestQuery()
{
    // A closed connection fails at once, without running a query.
    if (!FConnection->Connected())
        return false;
    const QString testQuery = CreateDBHelper(FDbType)->ConnectionTestQuery();
    // A kind with no test query relies on the connection's state alone.
    if (testQuery.isEmpty())
        return true;
    try {
        const auto query = FConnection->CreateQuery();
        query->SetSQL(testQuery);
        query->Open();
        return true;
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TDBLogon.CheckConnection: ") + e.Message());
        return false;
    }
}

void TUniDBLogon::ReopenConnection()
{
    try {
        FConnection->Close();
        // The tunnel is reopened only when it has stopped; a running tunnel is left as it is.
        if (FLogonOption->UseSSH && !FSSHConnection->IsActive()) {
            // The connection points at the stopped tunnel's end.
            FLogonOption->ApplyToConnections(*FConnection, *FSSHConnection);
            OpenTunnel(QStringLiteral("Can not login database "));
        }
        FConnection->Open();
    } catch (const Exception& e) {
        // Errors are only logged; CheckConnection's second test reports the outcome.
        TLog::Global().Error(e.Message());
    }
}

bool TUniDBLogon::CheckConnection()
{
    if (PassesTestQuery())
        return true;
    // Only one reopen is tried before the result is final.
    ReopenConnection();
    return PassesTestQuery();
}

void TUniDBLogon::Disconnect()
{
    CloseConnections();
}

void TUniDBLogon::CloseConnections()
{
    // FConnection is still null during the constructor's first SetDbType. The connection is closed
    // before the tunnel it runs through.
    if (FConnection)
        FConnection->Close();
    FSSHConnection->Close();
}

bool TUniDBLogon::IsConnected() const
{
    return FConnection->Connected();
}

QString TUniDBLogon::GetDescription() const
{
    return FLogonOption->GetDescription(*FConnection);
}

void TUniDBLogon::RememberConnection()
{
    // The connection's description is the entry name, and WriteLastServer records that same name
    // under the option's registry key.
    const QString entryName = GetDescription();
    FLogonOption->SaveToRegistry(entryName);
    WriteLastServer(FLogonOption->GetRegistryKey(), entryName);
}

}  // namespace quillmar

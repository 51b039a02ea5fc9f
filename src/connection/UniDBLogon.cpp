#include "connection/UniDBLogon.h"

#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "connection/DbKindName.h"
#include "connection/LogonOption.h"
#include "connection/RecentDatabases.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/MyIniFile.h"
#include "session/ClassRegistry.h"

namespace quillmar {

TUniDBLogon::TUniDBLogon(const QString& dbType)
{
    SetDbType(dbType);
}

TUniDBLogon::~TUniDBLogon()
{
    Disconnect();
}

void TUniDBLogon::SetDbType(const QString& dbType)
{
    const QString kind = CanonicalDbKind(dbType);
    if (kind == FDbType)
        return;
    auto connection = TDbDriverRegistry::Instance().CreateConnection(kind);
    auto option = TClassRegistry::CreateAs<TDBLogonOption>(DbClassName(kind, QStringLiteral("DBLogonOption")));
    Disconnect();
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
    FLogonOption->ApplyToConnections(*FConnection);
    Connect(QStringLiteral("Can not via cmd login database "));
    FLogonOption->AfterConnect(*FConnection);
    return IsConnected();
}

bool TUniDBLogon::LogonFromIni(const QString& sessionFile, const QString& section)
{
    SetDbType(TMyIniFile(sessionFile).ReadString(section, QStringLiteral("DBType"), QString()));
    FLogonOption->LoadFromFile(sessionFile, section);
    FLogonOption->ApplyToConnections(*FConnection);
    const QString failurePrefix = QStringLiteral("Can not via ini login database ");
    if (FLogonOption->UseSSH)
        throw Exception(failurePrefix + FConnection->Params().Database
                        + QStringLiteral(". At SSH connect: SSH tunnels are not available in this version."));
    Connect(failurePrefix);
    FLogonOption->AfterConnect(*FConnection);
    return IsConnected();
}

void TUniDBLogon::Connect(const QString& failurePrefix)
{
    try {
        FConnection->Close();
        FConnection->Open();
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("TDBLogon.Connect: ") + e.Message());
        throw Exception(failurePrefix + FConnection->Params().Database + QStringLiteral(". ") + e.Message());
    }
    TLog::Global().Debug(QStringLiteral("TDBLogon.Connect: ") + FLogonOption->GetLogText());
}

bool TUniDBLogon::CheckConnection()
{
    if (!FConnection->Connected()) {
        try {
            FConnection->Open();
        } catch (const Exception& e) {
            TLog::Global().Error(e.Message());
        }
    }
    return FConnection->Connected();
}

void TUniDBLogon::Disconnect()
{
    if (FConnection)
        FConnection->Close();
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
    const QString entryName = GetDescription();
    FLogonOption->SaveToRegistry(entryName);
    WriteLastServer(FLogonOption->GetRegistryKey(), entryName);
}

}  // namespace quillmar

#pragma once

#include "access/DbConnection.h"
#include "access/oracle/OciApi.h"

namespace quillmar {

// An Oracle database through OCI of the installed Oracle client, loaded
// when the first connection opens. Params().Server is a TNS alias (or an
// Easy Connect text), or host, port and SID joined by colons, which becomes
// a connect descriptor. The specific option "ConnectMode" ("cmSysDBA",
// "cmSysOper", else normal) chooses the privilege. Text travels as UTF-8.
class TOracleConnection : public TDbConnection {
public:
    TOracleConnection() = default;
    ~TOracleConnection() override;

    QString ProviderName() const override { return QStringLiteral("Oracle"); }
    bool Connected() const override { return FSession != nullptr; }

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return FInTransaction; }

    QString ServerVersion() const override;

    std::unique_ptr<TDbQuery> CreateQuery() override;
    std::unique_ptr<TDbMetaData> CreateMetaData() override;

    // For this driver's queries.
    const oci::TOciApi& Api() const { return *FApi; }
    oci::Handle* Environment() const { return FEnv; }
    oci::Handle* ErrorHandle() const { return FError; }
    oci::Handle* Service() const { return FService; }
    // Statements commit by themselves unless a transaction was started.
    oci::ub4 ExecuteMode() const { return FInTransaction ? oci::OCI_DEFAULT : oci::OCI_COMMIT_ON_SUCCESS; }
    // Raises EDatabaseError with the client's message for a failed call.
    void Check(oci::sword result) const;

protected:
    void DoOpen() override;
    void DoClose() override;

private:
    oci::Handle* Allocate(oci::ub4 type);
    void FreeHandles();

    const oci::TOciApi* FApi = nullptr;
    oci::Handle* FEnv = nullptr;
    oci::Handle* FError = nullptr;
    oci::Handle* FServer = nullptr;
    oci::Handle* FService = nullptr;
    oci::Handle* FSession = nullptr;  // set once logged on
    bool FAttached = false;
    bool FInTransaction = false;
};

// Raise EDatabaseError "Invalid Oracle <what>: '<value>'" for a part of a
// connect text that is not a plain word (letters, digits, ". _ - [ ] %"),
// and "Invalid Oracle port: '<value>'" for a port that is not 1 to 5 digits.
void CheckOracleConnectWord(const QString& what, const QString& value);
void CheckOracleConnectPort(const QString& port);

// The text OCI attaches to for a Server value: "host:port:sid" becomes
// (DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=host)(PORT=port))(CONNECT_DATA=(SID=sid))),
// anything else is passed on as a TNS alias. Raises EDatabaseError for a
// host, port or SID that would change the descriptor's structure.
QString OracleConnectString(const QString& server);

}  // namespace quillmar

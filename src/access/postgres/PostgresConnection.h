#pragma once

#include "access/DbConnection.h"

#include <QByteArray>

struct pg_conn;

namespace quillmar {

// A PostgreSQL database through libpq: Server, Port, Database, Username and
// Password of Params(); the specific option "ConnectTimeout" (seconds,
// default 15) bounds the logon. Inside a started transaction every
// statement runs under a savepoint, so a failing one undoes only itself.
class TPostgresConnection : public TDbConnection {
public:
    TPostgresConnection() = default;
    ~TPostgresConnection() override;

    QString ProviderName() const override { return QStringLiteral("PostgreSQL"); }
    bool Connected() const override { return FConn != nullptr; }

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;

    // The server_version setting, for example "15.18 (Debian 15.18-0+deb12u1)".
    QString ServerVersion() const override;

    std::unique_ptr<TDbQuery> CreateQuery() override;
    std::unique_ptr<TDbMetaData> CreateMetaData() override;

    // For this driver's queries.
    pg_conn* Handle() const { return FConn; }
    // A server-side statement name not used before on this connection.
    QByteArray NextStatementName();
    // Runs a command without parameters; raises EDatabaseError.
    void ExecuteDirect(const QByteArray& sql);

protected:
    void DoOpen() override;
    void DoClose() override;

private:
    pg_conn* FConn = nullptr;
    quint64 FStatementCounter = 0;
};

}  // namespace quillmar

#pragma once

#include "access/DbConnection.h"

#include <QByteArray>

struct pg_conn;
struct pg_cancel;

namespace quillmar {

class TPostgresQuery;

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

    // For this driver's queries, ready for a new command: a result still
    // arriving row by row is ended first (see TPostgresQuery).
    pg_conn* Handle() const;
    // The query whose result is still arriving, or null; only its own reads
    // go on with it, through StreamHandle.
    void SetStreamingQuery(TPostgresQuery* query) { FStreamingQuery = query; }
    pg_conn* StreamHandle() const { return FConn; }
    // The query whose group is being copied, or null; Handle() gives the
    // copy up first.
    void SetGroupCopyQuery(TPostgresQuery* query) { FGroupCopyQuery = query; }
    // A server-side statement name not used before on this connection.
    QByteArray NextStatementName();
    // Runs a command without parameters; raises EDatabaseError.
    void ExecuteDirect(const QByteArray& sql);
    void CancelStatement() override;

protected:
    void DoOpen() override;
    void DoClose() override;

private:
    pg_conn* FConn = nullptr;
    // Made at logon, so that another thread can cancel without touching
    // the connection itself.
    pg_cancel* FCancel = nullptr;
    // Changed by Handle(), which every command goes through.
    mutable TPostgresQuery* FStreamingQuery = nullptr;
    mutable TPostgresQuery* FGroupCopyQuery = nullptr;
    quint64 FStatementCounter = 0;
};

}  // namespace quillmar

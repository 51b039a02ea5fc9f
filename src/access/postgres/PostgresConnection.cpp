/*
 * Opens and closes a libpq session, runs transaction commands on it and turns libpq results into
 * owned results or exceptions. CheckedPgResult is the one check for a result: success passes
 * through owned, and failure raises EDbRunFailure when PgFailureEndsRun judges the session
 * unusable, EDatabaseError otherwise. Every command goes through Handle(), which first gives up a
 * streaming result or group copy so libpq is free for it. Transaction state is read from libpq,
 * not kept here.
 */
#include "access/postgres/PostgresConnection.h"

#include "access/DbErrors.h"
#include "access/postgres/PostgresMetaData.h"
#include "access/postgres/PostgresQuery.h"
#include "access/postgres/PostgresResult.h"
#include "foundation/Logger.h"

#include <utility>
#include <vector>

namespace quillmar {

// A missing or broken connection always ends the run; a result without a SQLSTATE ends it only
// when there is no result at all.
bool PgFailureEndsRun(PGconn* conn, const PGresult* result)
{
    if (!conn || PQstatus(conn) == CONNECTION_BAD)
        return true;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (!state)
        return !result;
    // Connection exceptions, insufficient resources, operator intervention,
    // system errors and internal errors.
    const QByteArray stateClass = QByteArray(state).left(2);
    // Only the two-character class is compared, so 08006 ends the run while 23505 raises an
    // ordinary error.
    return stateClass == "08" || stateClass == "53" || stateClass == "57" || stateClass == "58" || stateClass == "XX";
}

TPgResult CheckedPgResult(PGconn* conn, PGresult* result)
{
    // Owned at once, so the result is freed on every path, the throws included.
    TPgResult owned(result);
    // A null result counts as a fatal error; its message then comes from the connection.
    const ExecStatusType status = owned ? PQresultStatus(owned.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return owned;
    const char* text = owned ? PQresultErrorMessage(owned.get()) : PQerrorMessage(conn);
    const QString message = QString::fromUtf8(text).trimmed();
    if (PgFailureEndsRun(conn, owned.get()))
        throw EDbRunFailure(message);
    throw EDatabaseError(message);
}

namespace {

// Server notices (NOTICE, WARNING) go to the debug log instead of stderr.
void LogNotice(void*, const char* message)
{
    TLog::Global().Debug(QStringLiteral("PostgreSQL: ") + QString::fromUtf8(message).trimmed());
}

}  // namespace

TPostgresConnection::~TPostgresConnection()
{
    // Close, with the driver's own operations called by name.
    if (TPostgresConnection::Connected()) {
        ReleaseQueries();
        TPostgresConnection::DoClose();
    }
}

void TPostgresConnection::DoOpen()
{
    const TDbConnectParams& params = Params();
    // The byte arrays own the text the pointer arrays below point into, so settings must outlive
    // the PQconnectdbParams call.
    std::vector<std::pair<QByteArray, QByteArray>> settings = {
        {"dbname", params.Database.toUtf8()},
        {"user", params.Username.toUtf8()},
        {"password", params.Password.toUtf8()},
        {"client_encoding", "UTF8"},
        {"application_name", "Quillmar"},
        {"connect_timeout", params.SpecificOptions.Find(QStringLiteral("ConnectTimeout")).value_or(QStringLiteral("15")).toUtf8()},
    };
    if (!params.Server.isEmpty())
        settings.emplace_back("host", params.Server.toUtf8());
    if (params.Port > 0)
        settings.emplace_back("port", QByteArray::number(params.Port));
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : settings) {
        // Empty values are left out, so libpq uses its own defaults for them.
        if (value.isEmpty())
            continue;
        keywords.push_back(keyword.constData());
        values.push_back(value.constData());
    }
    // libpq reads both arrays up to their null terminators.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The final 0 keeps dbname from being expanded as a connection string.
    PGconn* conn = PQconnectdbParams(keywords.data(), values.data(), 0);
    if (!conn)
        throw EDatabaseError(QStringLiteral("Out of memory while connecting to PostgreSQL"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // A failed connection object must still be freed; the message is copied first because
        // PQfinish releases it.
        PQfinish(conn);
        throw EDatabaseError(message);
    }
    PQsetNoticeProcessor(conn, &LogNotice, nullptr);
    // FConn is set last, so Connected() stays false if anything above throws.
    FCancel = PQgetCancel(conn);
    FConn = conn;
}

void TPostgresConnection::DoClose()
{
    PQfreeCancel(FCancel);
    FCancel = nullptr;
    PQfinish(FConn);
    FConn = nullptr;
    // The streaming and copying queries are dropped without being told, since the session they
    // read from is gone.
    FStreamingQuery = nullptr;
    FGroupCopyQuery = nullptr;
}

pg_conn* TPostgresConnection::Handle() const
{
    // std::exchange clears each pointer first, so each pending stream or copy is given up at most
    // once.
    if (TPostgresQuery* streaming = std::exchange(FStreamingQuery, nullptr))
        streaming->AbandonStream();
    if (TPostgresQuery* copying = std::exchange(FGroupCopyQuery, nullptr))
        copying->AbandonGroupCopy();
    return FConn;
}

void TPostgresConnection::ExecuteDirect(const QByteArray& sql)
{
    if (!FConn)
        throw EDatabaseError(QStringLiteral("Not connected to the database"));
    // Through Handle(), not FConn, so a pending stream or copy ends before PQexec; the checked
    // result is freed at once.
    PGconn* conn = Handle();
    CheckedPgResult(conn, PQexec(conn, sql.constData()));
}

void TPostgresConnection::CancelStatement()
{
    // libpq writes its failure text here; a failed cancel is ignored.
    char error[256];
    if (FCancel)
        PQcancel(FCancel, error, sizeof error);
}

QByteArray TPostgresConnection::NextStatementName()
{
    // Pre-increment: the first name on a connection is quillmar_1.
    return "quillmar_" + QByteArray::number(++FStatementCounter);
}

void TPostgresConnection::StartTransaction()
{
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("A transaction is already active"));
    ExecuteDirect("BEGIN");
}

void TPostgresConnection::Commit()
{
    // Outside a transaction Commit and Rollback send nothing.
    if (InTransaction())
        ExecuteDirect("COMMIT");
}

void TPostgresConnection::Rollback()
{
    if (InTransaction())
        ExecuteDirect("ROLLBACK");
}

bool TPostgresConnection::InTransaction() const
{
    // A result arriving row by row keeps the session busy, yet it started
    // outside any transaction and runs as one of its own.
    if (!FConn || FStreamingQuery)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(FConn);
    // A failed transaction awaiting rollback and a command still running both count, so Commit or
    // Rollback still sends its command.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

QString TPostgresConnection::ServerVersion() const
{
    // Empty when not connected.
    return FConn ? QString::fromUtf8(PQparameterStatus(FConn, "server_version")) : QString();
}

std::unique_ptr<TDbQuery> TPostgresConnection::CreateQuery()
{
    return std::make_unique<TPostgresQuery>(*this);
}

std::unique_ptr<TDbMetaData> TPostgresConnection::CreateMetaData()
{
    return std::make_unique<TPostgresMetaData>(*this);
}

}  // namespace quillmar

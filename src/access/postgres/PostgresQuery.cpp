#include "access/postgres/PostgresQuery.h"

#include "access/DbErrors.h"
#include "access/postgres/PostgresConnection.h"
#include "access/postgres/PostgresCopy.h"
#include "access/postgres/PostgresTypes.h"

#include <utility>
#include <vector>

namespace quillmar {

namespace {

// Binary content needs its type named; the server infers every other one
// from where the parameter stands.
std::vector<Oid> ParamTypes(const TDbRow& values)
{
    std::vector<Oid> types;
    for (const TDbValue& value : values)
        types.push_back(value.HoldsBytes() ? pgoid::Bytea : 0);
    return types;
}

const char* const SAVEPOINT = "SAVEPOINT quillmar_statement";
const char* const RELEASE_SAVEPOINT = "RELEASE SAVEPOINT quillmar_statement";
const char* const GROUP_SAVEPOINT = "SAVEPOINT quillmar_group";
const char* const ROLLBACK_GROUP = "ROLLBACK TO SAVEPOINT quillmar_group";
const char* const RELEASE_GROUP = "RELEASE SAVEPOINT quillmar_group";

bool SendCommand(PGconn* conn, const char* sql)
{
    return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
}

// Reads and drops results up to the pipeline's sync point; a broken
// connection has none to give.
void SkipToSync(PGconn* conn)
{
    // Each queued command ends its results with a null; there are never
    // more than a few.
    constexpr int MAX_COMMAND_ENDS = 8;
    for (int ends = 0; ends < MAX_COMMAND_ENDS && PQstatus(conn) != CONNECTION_BAD;) {
        PGresult* result = PQgetResult(conn);
        if (!result) {
            ++ends;
            continue;
        }
        const bool synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (synced)
            return;
    }
}

}  // namespace

TPostgresQuery::TPostgresQuery(TPostgresConnection& connection) : TDbQuery(connection), FPg(connection) {}

TPostgresQuery::~TPostgresQuery()
{
    if (FStreaming)
        CancelStream();
    if (FGroupCopy.IsOpen())
        AbandonGroupCopy();
    try {
        Deallocate();
    } catch (const EDatabaseError&) {
        // The statement goes with the session at the latest.
    }
}

QByteArray TPostgresQuery::ServerSql() const
{
    return Parsed().Rewrite([](int index) { return QStringLiteral("$%1").arg(index + 1); }).toUtf8();
}

void TPostgresQuery::DoPrepare()
{
    const QByteArray name = FPg.NextStatementName();
    // Values already set when preparing fix the parameter types the same way
    // an unprepared run would.
    const std::vector<Oid> types = ParamTypes(Params().Values());
    CheckedPgResult(FPg.Handle(), PQprepare(FPg.Handle(), name.constData(), ServerSql().constData(),
                                            static_cast<int>(types.size()), types.data()));
    FStatementName = name;
}

void TPostgresQuery::DoUnprepare()
{
    Deallocate();
}

void TPostgresQuery::Deallocate()
{
    const QByteArray name = std::exchange(FStatementName, QByteArray());
    if (!name.isEmpty() && FPg.Connected())
        FPg.ExecuteDirect("DEALLOCATE " + name);
}

TPostgresQuery::TBoundParams TPostgresQuery::Bind(const TDbRow& values) const
{
    TBoundParams bound;
    const size_t count = values.size();
    bound.Data.reserve(count);
    bound.Values.reserve(count);
    bound.Lengths.reserve(count);
    bound.Formats.reserve(count);
    for (const TDbValue& value : values) {
        bound.Data.push_back(value.IsNull() ? TPgParamData() : PgParamData(value));
        bound.Values.push_back(value.IsNull() ? nullptr : bound.Data.back().Data.constData());
        bound.Lengths.push_back(static_cast<int>(bound.Data.back().Data.size()));
        bound.Formats.push_back(bound.Data.back().Binary ? 1 : 0);
    }
    if (FStatementName.isEmpty()) {
        bound.Types = ParamTypes(values);
        bound.Sql = ServerSql();
    }
    return bound;
}

TPgResult TPostgresQuery::Run(const TDbParams& params)
{
    const TBoundParams bound = Bind(params.Values());
    const int count = static_cast<int>(bound.Values.size());
    if (!FStatementName.isEmpty())
        return CheckedPgResult(FPg.Handle(), PQexecPrepared(FPg.Handle(), FStatementName.constData(), count,
                                                            bound.Values.data(), bound.Lengths.data(),
                                                            bound.Formats.data(), 0));
    return CheckedPgResult(FPg.Handle(), PQexecParams(FPg.Handle(), bound.Sql.constData(), count, bound.Types.data(),
                                                      bound.Values.data(), bound.Lengths.data(),
                                                      bound.Formats.data(), 0));
}

bool TPostgresQuery::Send(const TBoundParams& bound) const
{
    const int count = static_cast<int>(bound.Values.size());
    if (!FStatementName.isEmpty())
        return PQsendQueryPrepared(FPg.Handle(), FStatementName.constData(), count, bound.Values.data(),
                                   bound.Lengths.data(), bound.Formats.data(), 0)
               == 1;
    return PQsendQueryParams(FPg.Handle(), bound.Sql.constData(), count, bound.Types.data(), bound.Values.data(),
                             bound.Lengths.data(), bound.Formats.data(), 0)
           == 1;
}

void TPostgresQuery::RunUnderSavepoint(const TDbParams& params)
{
    const TBoundParams bound = Bind(params.Values());
    PGconn* conn = FPg.Handle();
    const auto sendCommand = [conn](const char* sql) { return SendCommand(conn, sql); };
    // The savepoint, the statement and the release travel together: one
    // round trip instead of three, with the same commands in the same order.
    // After a failing command the server skips the rest up to the sync.
    const bool entered = PQenterPipelineMode(conn) == 1;
    const bool sent = entered && sendCommand(SAVEPOINT) && Send(bound) && sendCommand(RELEASE_SAVEPOINT);
    // The sync also goes after a failed send, so that the server answers
    // what was queued and the connection leaves pipeline mode clean.
    const bool synced = entered && PQpipelineSync(conn) == 1;
    TPgResult results[3];
    if (sent && synced) {
        for (TPgResult& result : results) {
            while (PGresult* next = PQgetResult(conn)) {
                if (!result)
                    result.reset(next);
                else
                    PQclear(next);
            }
        }
    }
    if (synced)
        SkipToSync(conn);
    PQexitPipelineMode(conn);
    if (!sent || !synced) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        if (PgFailureEndsRun(conn, nullptr))
            throw EDbRunFailure(message);
        throw EDatabaseError(message);
    }

    CheckedPgResult(conn, results[0].release());
    try {
        FResult = CheckedPgResult(conn, results[1].release());
    } catch (const EDbRunFailure&) {
        throw;
    } catch (const EDatabaseError&) {
        FPg.ExecuteDirect(QByteArray("ROLLBACK TO ") + SAVEPOINT);
        FPg.ExecuteDirect(RELEASE_SAVEPOINT);
        throw;
    }
    CheckedPgResult(conn, results[2].release());
}

void TPostgresQuery::DoExecute(const TDbParams& params)
{
    // Inside a transaction a failed statement would poison every later
    // one; the savepoint lets the transaction go on without it.
    if (FPg.InTransaction())
        RunUnderSavepoint(params);
    else if (FetchOnDemand())
        StartStream(params);
    else
        FResult = Run(params);
    FRow = 0;
}

void TPostgresQuery::StartStream(const TDbParams& params)
{
    const TBoundParams bound = Bind(params.Values());
    PGconn* conn = FPg.Handle();
    if (!Send(bound))
        CheckedPgResult(conn, nullptr);
    FStreaming = true;
    FStreamAbandoned = false;
    FPg.SetStreamingQuery(this);
    // Refused only when the statement is already done with (no rows).
    PQsetSingleRowMode(conn);
    FResult = NextStreamResult();
}

TPgResult TPostgresQuery::NextStreamResult()
{
    PGresult* next = PQgetResult(FPg.StreamHandle());
    if (next && PQresultStatus(next) == PGRES_SINGLE_TUPLE)
        return TPgResult(next);
    TPgResult last(next);
    EndStream();
    return CheckedPgResult(FPg.StreamHandle(), last.release());
}

void TPostgresQuery::CancelStream()
{
    // A cancel that arrives after the last row changes nothing; the
    // stream never runs inside a transaction, so it spoils none.
    if (PGcancel* cancel = PQgetCancel(FPg.StreamHandle())) {
        char error[256];
        PQcancel(cancel, error, sizeof error);
        PQfreeCancel(cancel);
    }
    EndStream();
}

void TPostgresQuery::EndStream()
{
    FStreaming = false;
    FPg.SetStreamingQuery(nullptr);
    PGconn* conn = FPg.StreamHandle();
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
}

void TPostgresQuery::AbandonStream()
{
    CancelStream();
    FStreamAbandoned = true;
}

void TPostgresQuery::DoExecuteGroup(const std::vector<TDbRow>& rows)
{
    const bool copied = FGroupCopy.IsOpen() && FGroupCopy.Rows() == rows.size();
    if (FGroupCopy.IsOpen() && !copied)
        AbandonGroupCopy();
    FGroupCopyRefused = false;
    if (copied)
        FinishGroupCopy();
    else if (CopyStatement().isEmpty())
        SendPipelined(rows);
    else
        Copy(rows);
}

void TPostgresQuery::DoAddToGroup(const TDbRow& row)
{
    if (CopyStatement().isEmpty() || FGroupCopyRefused)
        return;
    if (!FGroupCopy.IsOpen() && !StartGroupCopy())
        return;
    FGroupCopy.Add(FPg.StreamHandle(), row);
}

template <typename Step>
void TPostgresQuery::UnderGroupSavepoint(Step step)
{
    try {
        step();
    } catch (const EDbRunFailure&) {
        throw;
    } catch (const EDatabaseError&) {
        FPg.ExecuteDirect(ROLLBACK_GROUP);
        FPg.ExecuteDirect(RELEASE_GROUP);
        throw;
    }
}

// COPY loads the group in one statement, all or none; the savepoint keeps
// a refused group from spoiling the transaction.
void TPostgresQuery::Copy(const std::vector<TDbRow>& rows)
{
    FPg.ExecuteDirect(GROUP_SAVEPOINT);
    UnderGroupSavepoint([&] { FGroupCopy.Start(FPg.Handle(), CopyStatement().toUtf8()); });
    for (const TDbRow& row : rows)
        FGroupCopy.Add(FPg.StreamHandle(), row);
    FinishGroupCopy();
}

bool TPostgresQuery::StartGroupCopy()
{
    // Whatever fails here fails again when the group is sent whole, which
    // then tells it.
    try {
        FPg.ExecuteDirect(GROUP_SAVEPOINT);
        UnderGroupSavepoint([&] { FGroupCopy.Start(FPg.Handle(), CopyStatement().toUtf8()); });
    } catch (const EDatabaseError&) {
        FGroupCopyRefused = true;
        return false;
    }
    FPg.SetGroupCopyQuery(this);
    return true;
}

void TPostgresQuery::FinishGroupCopy()
{
    FPg.SetGroupCopyQuery(nullptr);
    UnderGroupSavepoint([&] { FGroupCopy.Finish(FPg.StreamHandle()); });
    FPg.ExecuteDirect(RELEASE_GROUP);
}

void TPostgresQuery::AbandonGroupCopy()
{
    FPg.SetGroupCopyQuery(nullptr);
    PGconn* conn = FPg.StreamHandle();
    FGroupCopy.Abandon(conn);
    if (!conn)
        return;
    // The savepoint takes back the copy, which loaded nothing. What fails
    // here is the session's own trouble, which its next command meets.
    for (const char* sql : {ROLLBACK_GROUP, RELEASE_GROUP})
        PQclear(PQexec(conn, sql));
}

// The whole group travels in one pipeline: the savepoint, one execution
// per row and the release, then a single sync. After a failing row the
// server skips the rest up to the sync; the savepoint then takes back the
// rows before it, so the transaction goes on as if the group never ran.
void TPostgresQuery::SendPipelined(const std::vector<TDbRow>& rows)
{
    PGconn* conn = FPg.Handle();
    const bool entered = PQenterPipelineMode(conn) == 1;
    bool sent = entered && SendCommand(conn, GROUP_SAVEPOINT);
    for (size_t i = 0; sent && i < rows.size(); ++i)
        sent = Send(Bind(rows[i]));
    sent = sent && SendCommand(conn, RELEASE_GROUP);
    const bool synced = entered && PQpipelineSync(conn) == 1;
    TPgResult failure;
    if (sent && synced) {
        for (size_t command = 0; command < rows.size() + 2; ++command) {
            while (PGresult* next = PQgetResult(conn)) {
                if (!failure && PQresultStatus(next) == PGRES_FATAL_ERROR)
                    failure.reset(next);
                else
                    PQclear(next);
            }
        }
    }
    if (synced)
        SkipToSync(conn);
    PQexitPipelineMode(conn);
    if (!sent || !synced || PQstatus(conn) == CONNECTION_BAD) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        if (PgFailureEndsRun(conn, nullptr))
            throw EDbRunFailure(message);
        throw EDatabaseError(message);
    }
    if (!failure)
        return;
    if (PgFailureEndsRun(conn, failure.get()))
        CheckedPgResult(conn, failure.release());
    const QString message = QString::fromUtf8(PQresultErrorMessage(failure.get())).trimmed();
    FPg.ExecuteDirect(ROLLBACK_GROUP);
    FPg.ExecuteDirect(RELEASE_GROUP);
    throw EDatabaseError(message);
}

QList<TDbFieldDef> TPostgresQuery::DoDescribeResult()
{
    FFields.clear();
    const ExecStatusType status = FResult ? PQresultStatus(FResult.get()) : PGRES_EMPTY_QUERY;
    if (status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE)
        return FFields;
    for (int i = 0; i < PQnfields(FResult.get()); ++i) {
        const Oid type = PQftype(FResult.get(), i);
        const int modifier = PQfmod(FResult.get(), i);
        FFields.append({QString::fromUtf8(PQfname(FResult.get(), i)), PgFieldType(type, modifier),
                        PgFieldSize(type, modifier)});
    }
    return FFields;
}

bool TPostgresQuery::DoFetch(std::vector<TDbValue>& row)
{
    if (FResult && FRow >= PQntuples(FResult.get()) && (FStreaming || FStreamAbandoned)) {
        if (FStreamAbandoned)
            throw EDatabaseError(QStringLiteral(
                "The rest of the result was not read: another statement ran on the connection first."));
        FResult = NextStreamResult();
        FRow = 0;
    }
    if (!FResult || FRow >= PQntuples(FResult.get()))
        return false;
    row.clear();
    for (int i = 0; i < FFields.size(); ++i) {
        if (PQgetisnull(FResult.get(), FRow, i)) {
            row.push_back(TDbValue::Null(FFields[i].DataType));
            continue;
        }
        row.push_back(PgValueFromText(PQgetvalue(FResult.get(), FRow, i), PQgetlength(FResult.get(), FRow, i),
                                      PQftype(FResult.get(), i), FFields[i].DataType));
    }
    ++FRow;
    return true;
}

void TPostgresQuery::DoCloseResult()
{
    if (FStreaming)
        CancelStream();
    FStreamAbandoned = false;
    FResult.reset();
    FFields.clear();
    FRow = 0;
}

qint64 TPostgresQuery::DoRowsAffected() const
{
    return FResult ? QByteArray(PQcmdTuples(FResult.get())).toLongLong() : 0;
}

}  // namespace quillmar

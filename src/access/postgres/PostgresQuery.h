#pragma once

#include "access/DbQuery.h"
#include "access/postgres/PostgresCopy.h"
#include "access/postgres/PostgresResult.h"

#include "access/postgres/PostgresTypes.h"

#include <QByteArray>

#include <vector>

namespace quillmar {

class TPostgresConnection;

// A statement on PostgreSQL. Placeholders become "$N", one number per
// distinct name; a prepared statement is a named server-side statement
// reused by every execution until Unprepare.
//
// With FetchOnDemand outside a transaction, the result streams: libpq's
// single-row mode hands over one row at a time as Next asks. The session
// stays busy meanwhile, so the connection ends the stream (a cancel, then
// the rest dropped) before any other command.
//
// A group of plain inserts with a copy statement is copied as its rows are
// added, under the group's savepoint; ExecuteGroup ends the copy. Another
// command before that gives the copy up, and ExecuteGroup then sends the
// group whole, as it does when the copy could not start.
class TPostgresQuery : public TDbQuery {
public:
    explicit TPostgresQuery(TPostgresConnection& connection);
    ~TPostgresQuery() override;

    bool RunsGroups() const override { return true; }

    // Called by the connection before another command: the rows not read
    // yet are given up, and reading on raises.
    void AbandonStream();
    // Called by the connection before another command: the group being
    // copied is given up, leaving nothing behind.
    void AbandonGroupCopy();

protected:
    void DoPrepare() override;
    void DoUnprepare() override;
    void DoExecute(const TDbParams& params) override;
    void DoExecuteGroup(const std::vector<TDbRow>& rows) override;
    void DoAddToGroup(const TDbRow& row) override;
    QList<TDbFieldDef> DoDescribeResult() override;
    bool DoFetch(std::vector<TDbValue>& row) override;
    void DoCloseResult() override;
    qint64 DoRowsAffected() const override;

private:
    // The parameter values in libpq's arrays; the text and types only for
    // a statement that is not prepared.
    struct TBoundParams {
        std::vector<TPgParamData> Data;
        std::vector<const char*> Values;
        std::vector<int> Lengths;
        std::vector<int> Formats;
        std::vector<Oid> Types;
        QByteArray Sql;
    };

    QByteArray ServerSql() const;
    // Drops the prepared statement on the server, if any; not virtual, so
    // that the destructor can call it.
    void Deallocate();
    TBoundParams Bind(const TDbRow& values) const;
    TPgResult Run(const TDbParams& params);
    // Queues the statement on a connection in pipeline mode.
    bool Send(const TBoundParams& bound) const;
    void RunUnderSavepoint(const TDbParams& params);
    void SendPipelined(const std::vector<TDbRow>& rows);
    void Copy(const std::vector<TDbRow>& rows);
    // Opens the group's savepoint and starts its copy; false, with neither
    // left open, when the server does not take them.
    bool StartGroupCopy();
    // Ends the group's copy: released when loaded, rolled back to the
    // savepoint and raised when refused.
    void FinishGroupCopy();
    // Runs a step of the group's copy: when the server refuses it, the
    // group is taken back to its savepoint and the refusal raised; a lost
    // session is raised as it is.
    template <typename Step>
    void UnderGroupSavepoint(Step step);
    void StartStream(const TDbParams& params);
    // The stream's next row, or its last result (no rows) after the last row.
    TPgResult NextStreamResult();
    // Stops the server sending and drops what it sent.
    void CancelStream();
    // Reads the statement's remaining results and frees the session.
    void EndStream();

    TPostgresConnection& FPg;
    QByteArray FStatementName;  // of the prepared statement, empty when none
    TPgResult FResult;
    QList<TDbFieldDef> FFields;
    int FRow = 0;
    bool FStreaming = false;
    bool FStreamAbandoned = false;
    TPgCopyStream FGroupCopy;
    // The copy of this group could not start: the group goes whole.
    bool FGroupCopyRefused = false;
};

}  // namespace quillmar

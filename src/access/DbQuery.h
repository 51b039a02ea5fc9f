#pragma once

#include "access/DbParams.h"
#include "access/DbValue.h"
#include "access/FieldType.h"
#include "access/SqlParamParser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillmar {

class TDbConnection;

// One column of a result: its name as the server gives it and its type in
// the field-type enumeration. Size is the declared character or byte
// length where the server reports one, else 0.
struct TDbFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
};

// A statement on a connection, with named parameters (":p_ID_0") and a
// forward-only result. The statement may be prepared once and executed many
// times with new parameter values. Failures raise EDbStatementError, whose
// message is the statement text, CR LF and the server's message.
//
// A query refers to its connection; the connection must outlive it. When
// the connection closes, the query drops its result and preparation.
class TDbQuery {
public:
    virtual ~TDbQuery();
    TDbQuery(const TDbQuery&) = delete;
    TDbQuery& operator=(const TDbQuery&) = delete;

    TDbConnection& Connection() const { return FConnection; }

    // A new text closes the result and drops the preparation; parameters
    // keep their values where the new text uses the same names.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return FParsed.Sql; }
    // With ParamCheck off, ":name" is left to the server (trigger bodies,
    // scripts). On by default; takes effect at the next SetSQL.
    void SetParamCheck(bool check) { FParamCheck = check; }
    bool ParamCheck() const { return FParamCheck; }
    // With FetchOnDemand, the rows of a result come from the server as Next
    // reaches them instead of all at Open, so a large result costs only the
    // rows read so far (the query window's grid). Off by default; takes
    // effect at the next run. A driver that always reads on demand ignores
    // it. While such a result is open, another statement on the connection
    // ends it, and reading on raises.
    void SetFetchOnDemand(bool onDemand) { FFetchOnDemand = onDemand; }
    bool FetchOnDemand() const { return FFetchOnDemand; }

    TDbParams& Params() { return FParams; }
    TDbParam& ParamByName(const QString& name) { return FParams.ParamByName(name); }

    void Prepare();
    void Unprepare();
    bool Prepared() const { return FPrepared; }

    // Runs the statement; rows it may return are not read.
    void Execute();
    // Whether the driver runs a group of rows in one go (ExecuteGroup).
    virtual bool RunsGroups() const { return false; }
    // Runs the statement once for each row of values, all or none: when one
    // row fails, the group leaves nothing behind and the failure is raised
    // as by Execute (which row failed is not told). Only inside a started
    // transaction, and only where RunsGroups.
    void ExecuteGroup(const std::vector<TDbRow>& rows);
    // Shows the driver a row of the group the next ExecuteGroup will run,
    // ahead of it, so that a driver that can loads it while the next rows
    // are made. ExecuteGroup still receives every row, and decides the
    // group's outcome as it would without.
    void AddToGroup(const TDbRow& row) { DoAddToGroup(row); }
    // A "COPY <table> (<columns>) FROM STDIN" that loads a row's values
    // exactly as the statement, a plain insert of its parameters in order,
    // would: a driver that can runs groups through it. Empty: none. SetSQL
    // clears it.
    void SetCopyStatement(const QString& sql) { FCopySql = sql; }
    const QString& CopyStatement() const { return FCopySql; }
    // Runs a statement that returns rows and stands on the first one;
    // raises when the statement returns none.
    void Open();
    void Close();
    bool Active() const { return FActive; }

    bool Eof() const { return FEof; }
    void Next();

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    const TDbFieldDef& Field(int index) const { return FFields.at(index); }
    QStringList FieldNames() const;
    // Index of the field of that name (any case), or -1.
    int FindField(const QString& name) const;
    // Values of the current row; raise when there is none.
    const TDbValue& Value(int index) const;
    const TDbValue& ValueByName(const QString& name) const;

    // Rows changed by the last Execute.
    qint64 RowsAffected() const { return FRowsAffected; }

protected:
    explicit TDbQuery(TDbConnection& connection);

    const TParsedSql& Parsed() const { return FParsed; }
    // The driver's statement is set up only inside Prepare; otherwise
    // DoExecute prepares for one run and DoCloseResult frees it.

    // Hooks of the drivers. They raise EDatabaseError with the server's
    // message; the query adds the statement text.
    virtual void DoPrepare() = 0;
    virtual void DoUnprepare() = 0;
    // Binds the parameters (same order as Parsed().ParamNames) and runs.
    virtual void DoExecute(const TDbParams& params) = 0;
    // Runs every row, all or none; raises EDatabaseError by default.
    virtual void DoExecuteGroup(const std::vector<TDbRow>& rows);
    // Nothing by default: the group goes whole at ExecuteGroup. Never
    // raises for the database's sake; ExecuteGroup tells what went wrong.
    virtual void DoAddToGroup(const TDbRow& /*row*/) {}
    // The result's columns after DoExecute; empty when it returns no rows.
    virtual QList<TDbFieldDef> DoDescribeResult() = 0;
    // The next row into `row` (one value per field); false at the end.
    virtual bool DoFetch(std::vector<TDbValue>& row) = 0;
    virtual void DoCloseResult() = 0;
    virtual qint64 DoRowsAffected() const = 0;

private:
    friend class TDbConnection;
    // Called by the connection before it closes.
    void ReleaseServerResources();

    void CheckConnected() const;
    void RunStatement();
    template <typename Step>
    void Guarded(Step step);

    TDbConnection& FConnection;
    TParsedSql FParsed;
    TDbParams FParams;
    QString FCopySql;
    bool FParamCheck = true;
    bool FFetchOnDemand = false;
    bool FPrepared = false;
    bool FExecuted = false;
    bool FActive = false;
    bool FEof = true;
    QList<TDbFieldDef> FFields;
    std::vector<TDbValue> FRow;
    qint64 FRowsAffected = 0;
};

}  // namespace quillmar

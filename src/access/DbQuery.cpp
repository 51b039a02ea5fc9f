/*
 * Runs a statement's life on its connection: parsing its text, preparing, executing and reading a
 * forward-only result, while driver subclasses supply the Do hooks. The flags FPrepared,
 * FExecuted, FActive and FEof record what has been done, so Close and ReleaseServerResources undo
 * only that.
 */
#include "access/DbQuery.h"

#include "access/DbConnection.h"
#include "access/DbErrors.h"

namespace quillmar {

TDbQuery::TDbQuery(TDbConnection& connection) : FConnection(connection)
{
    // Registering lets the connection free this query's server resources when the connection
    // closes.
    FConnection.AttachQuery(*this);
}

TDbQuery::~TDbQuery()
{
    FConnection.DetachQuery(*this);
}

void TDbQuery::SetSQL(const QString& sql)
{
    // The old result and preparation belong to the old text.
    if (FPrepared || FActive || FExecuted)
        ReleaseServerResources();
    FCopySql.clear();
    if (FParamCheck) {
        FParsed = ParseSqlParams(sql);
    } else {
        FParsed = TParsedSql();
        FParsed.Sql = sql;
    }
    FParams.Assign(FParsed.ParamNames);
}

template <typename Step>
void TDbQuery::Guarded(Step step)
{
    try {
        step();
    } catch (const EDbStatementError&) {
        // It already carries the statement text; wrapping it again would repeat the text.
        throw;
    } catch (const EDbRunFailure& error) {
        // Not the statement's fault, but its kind must reach the caller;
        // the statement still leads the message, as for any other failure.
        throw EDbRunFailure(FParsed.Sql + QStringLiteral("\r\n") + error.Message());
    } catch (const EDatabaseError& error) {
        throw EDbStatementError(FParsed.Sql, error.Message());
    }
}

void TDbQuery::CheckConnected() const
{
    if (!FConnection.Connected())
        throw EDbStatementError(FParsed.Sql, QStringLiteral("Not connected to the database"));
}

void TDbQuery::Prepare()
{
    if (FPrepared)
        return;
    CheckConnected();
    Close();
    Guarded([this] { DoPrepare(); });
    FPrepared = true;
}

void TDbQuery::Unprepare()
{
    Close();
    if (!FPrepared)
        return;
    // Cleared before the hook, so a failing unprepare still leaves the query unprepared.
    FPrepared = false;
    Guarded([this] { DoUnprepare(); });
}

void TDbQuery::RunStatement()
{
    CheckConnected();
    Close();
    FRowsAffected = 0;
    // Set before running, so a later Close calls DoCloseResult even when the hook fails partway.
    FExecuted = true;
    Guarded([this] { DoExecute(FParams); });
}

void TDbQuery::Execute()
{
    RunStatement();
    FRowsAffected = DoRowsAffected();
    // Any rows the statement returns are discarded; the count is taken before the result closes.
    Close();
}

void TDbQuery::ExecuteGroup(const std::vector<TDbRow>& rows)
{
    CheckConnected();
    Close();
    FRowsAffected = 0;
    Guarded([this, &rows] { DoExecuteGroup(rows); });
}

void TDbQuery::DoExecuteGroup(const std::vector<TDbRow>& /*rows*/)
{
    throw EDatabaseError(QStringLiteral("This database driver runs one row at a time"));
}

void TDbQuery::Open()
{
    RunStatement();
    Guarded([this] { FFields = DoDescribeResult(); });
    // The statement already ran on the server; its result is closed before raising.
    if (FFields.isEmpty()) {
        Close();
        throw EDbStatementError(FParsed.Sql, QStringLiteral("The statement returns no rows"));
    }
    FActive = true;
    FEof = false;
    // Moves to the first row, so Eof is already true for an empty result.
    Next();
}

void TDbQuery::Next()
{
    if (!FActive || FEof)
        return;
    Guarded([this] { FEof = !DoFetch(FRow); });
    if (FEof)
        FRow.clear();
}

void TDbQuery::Close()
{
    FActive = false;
    FEof = true;
    FFields.clear();
    FRow.clear();
    if (FExecuted) {
        FExecuted = false;
        DoCloseResult();
    }
}

void TDbQuery::ReleaseServerResources()
{
    Close();
    if (FPrepared) {
        FPrepared = false;
        // Runs outside Guarded, so a failure carries the driver's own message without the
        // statement text.
        DoUnprepare();
    }
}

QStringList TDbQuery::FieldNames() const
{
    QStringList names;
    for (const TDbFieldDef& field : FFields)
        names.append(field.Name);
    return names;
}

int TDbQuery::FindField(const QString& name) const
{
    for (int i = 0; i < FFields.size(); ++i) {
        if (FFields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TDbValue& TDbQuery::Value(int index) const
{
    // Also raises after the last row, because Next clears the row and sets Eof when fetching ends.
    if (FEof || index < 0 || index >= static_cast<int>(FRow.size()))
        throw EDatabaseError(QStringLiteral("No value of field %1: no current row or no such field").arg(index));
    return FRow[static_cast<size_t>(index)];
}

const TDbValue& TDbQuery::ValueByName(const QString& name) const
{
    const int index = FindField(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return Value(index);
}

}  // namespace quillmar

/*
 * Runs the query window's SQL on one connection: OpenResultSet may count the records first, then
 * opens the text as a query whose rows are fetched on demand, and RunScript splits a script into
 * statements and executes them in turn on one query, summing the affected rows. Parameter checking
 * is off on every query made here.
 */
#include "ui/SqlRunner.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "access/SqlScriptSplitter.h"
#include "foundation/Exceptions.h"
#include "ui/SqlRunDecisions.h"

namespace quillmar::ui {

TOpenedResultSet TSqlRunner::OpenResultSet(const QString& text, bool countRecords)
{
    TOpenedResultSet opened;
    // The count runs first, as a query of its own; CountRecords gives -1 when it cannot count.
    if (countRecords)
        opened.RecordCount = CountRecords(text);
    opened.Query = FConnection.CreateQuery();
    opened.Query->SetParamCheck(false);
    // The grid reads the rows as it scrolls to them.
    opened.Query->SetFetchOnDemand(true);
    opened.Query->SetSQL(text);
    opened.Query->Open();
    return opened;
}

qint64 TSqlRunner::CountRecords(const QString& text)
{
    try {
        const std::unique_ptr<TDbQuery> count = FConnection.CreateQuery();
        count->SetParamCheck(false);
        count->SetSQL(RecordCountText(text));
        count->Open();
        return count->Value(0).AsInteger();
    } catch (const Exception&) {
        // Not every select can be counted as a subquery (a trailing comment,
        // a construct the server refuses there): show it without a count.
        return -1;
    }
}

TScriptOutcome TSqlRunner::RunScript(const QString& text, const std::function<void(qint64)>& onThousand,
                                     const std::atomic<bool>& stop)
{
    TScriptOutcome outcome;
    const std::unique_ptr<TDbQuery> query = FConnection.CreateQuery();
    query->SetParamCheck(false);
    for (const QString& statement : SplitSqlScript(text)) {
        // The flag is checked before each statement, so a stop request ends the script between
        // statements, never within one.
        if (stop) {
            outcome.Stopped = true;
            break;
        }
        try {
            query->SetSQL(statement);
            query->Execute();
        } catch (const Exception& e) {
            // The first failing statement ends the script; the rows affected by earlier statements
            // stay in the total.
            outcome.Error = e.Message();
            break;
        }
        const qint64 before = outcome.Affected;
        // A negative RowsAffected counts as zero, so a statement that reports no count leaves the
        // total unchanged.
        outcome.Affected += std::max<qint64>(query->RowsAffected(), 0);
        if (ReachesNextThousand(before, outcome.Affected))
            onThousand(outcome.Affected);
    }
    return outcome;
}

}  // namespace quillmar::ui

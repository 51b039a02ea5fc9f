/*
 * Builds and runs one parameterised update for an edited result row. The changed fields become set
 * assignments and the key fields become where conditions, bound to the row's values as first read.
 * It runs inside a transaction of its own unless the caller already has one open, so an error or a
 * wrong row count rolls the update back.
 */
#include "ui/ResultRowUpdate.h"

#include "access/DbConnection.h"
#include "access/DbErrors.h"
#include "access/DbQuery.h"
#include "dialect/DBHelper.h"
#include "ui/ResultSource.h"

#include <QStringList>

namespace quillmar::ui {

void UpdateResultRow(TDbConnection& connection, const TDBHelper& helper, const TResultSource& source,
                     const std::vector<TDbValue>& readRow, const std::map<int, TDbValue>& changes)
{
    QStringList assignments;
    for (const auto& change : changes)
        assignments.append(helper.QuoteName(source.Columns.at(change.first)) + QStringLiteral(" = :v%1").arg(change.first));
    QStringList conditions;
    for (const int field : source.KeyFields)
        conditions.append(helper.QuoteName(source.Columns.at(field)) + QStringLiteral(" = :k%1").arg(field));
    // Only a transaction started here is committed or rolled back here; an outer one is left to
    // whoever opened it.
    const bool transaction = !connection.InTransaction();
    if (transaction)
        connection.StartTransaction();
    try {
        const std::unique_ptr<TDbQuery> update = connection.CreateQuery();
        update->SetSQL(QStringLiteral("update ") + helper.QualifiedName(source.Schema, source.Table) +
                       QStringLiteral(" set ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" where ") +
                       conditions.join(QStringLiteral(" and ")));
        for (const auto& change : changes)
            update->ParamByName(QStringLiteral("v%1").arg(change.first)).SetValue(change.second);
        for (const int field : source.KeyFields)
            update->ParamByName(QStringLiteral("k%1").arg(field)).SetValue(readRow.at(static_cast<size_t>(field)));
        update->Execute();
        // A key value changed or deleted by someone else since the read
        // names no row; the transaction keeps a surprise from being applied.
        if (update->RowsAffected() != 1)
            throw EDatabaseError(QStringLiteral("The row of table \"%1\" was not changed: its key names %2 rows now.")
                                     .arg(source.Table)
                                     .arg(update->RowsAffected()));
    } catch (...) {
        if (transaction)
            connection.Rollback();
        throw;
    }
    if (transaction)
        connection.Commit();
}

}  // namespace quillmar::ui

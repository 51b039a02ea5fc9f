/*
 * Implements three batch outputers: a progress bar that counts items that did not fail, a grid
 * that writes each item's result, rows and destination into the row whose first column matches the
 * item, and a queued outputer that posts every call to a target outputer through TWindowPost. The
 * grid outputer remembers the row found by BeginItem, and later cell writes go to that row until
 * the next BeginItem.
 */
#include "ui/run/BatchOutputers.h"

#include "ui/run/RunPackages.h"

#include <QColor>
#include <QTableWidget>

namespace quillmar::ui {

TProgressBatchOutputer::TProgressBatchOutputer(TProgressBatchOutputUIPackage& package, const QString& itemWord)
    : FMonitor(*package.pbBatch, *package.lblBatchMessage, *package.lblBatchPercent, *package.lblBatchNotify)
{
    FMonitor.SetUnitWord(itemWord);
}

void TProgressBatchOutputer::Reset()
{
    FDone = 0;
    FMonitor.Reset();
    FMonitor.StartTimer();
}

void TProgressBatchOutputer::SetItemCount(int count)
{
    FMonitor.SetTotal(count);
}

void TProgressBatchOutputer::SetItemResult(const QString& result)
{
    // A "Failed" result does not advance the count. With 5 items and 1 failure, the bar ends at 4
    // of 5.
    if (result == QLatin1String("Failed"))
        return;
    ++FDone;
    FMonitor.Progress(FDone);
}

void TProgressBatchOutputer::EndBatch(qint64 totalRecords)
{
    FMonitor.AppendMessage(QStringLiteral("Total Records: ") + QString::number(totalRecords));
}

void TProgressBatchOutputer::Notify(const QString& text)
{
    FMonitor.Notify(text);
}

void TGridBatchOutputer::BeginItem(const QString& itemText)
{
    // Resetting first means that a missing grid or an unmatched item text turns later cell writes
    // into no-ops, instead of writing into the previous item's row.
    FRow = -1;
    if (!FGrid)
        return;
    // The case-sensitive pass runs first, and both loops stop once a row is found. For rows
    // "Orders" and "orders", the item "orders" matches the second row exactly, and among
    // duplicates the topmost row wins.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int row = 0; row < FGrid->rowCount() && FRow < 0; ++row)
            if (const QTableWidgetItem* cell = FGrid->item(row, ItemColumn);
                cell && cell->text().compare(itemText, sensitivity) == 0)
                FRow = row;
}

void TGridBatchOutputer::SetCell(int column, const QString& text)
{
    if (!FGrid || FRow < 0)
        return;
    QTableWidgetItem* cell = FGrid->item(FRow, column);
    // Empty cells are created on demand, so a row without result or rows cells can still be
    // written.
    if (!cell) {
        cell = new QTableWidgetItem;
        FGrid->setItem(FRow, column, cell);
    }
    cell->setText(text);
}

void TGridBatchOutputer::SetItemResult(const QString& result)
{
    SetCell(ResultColumn, result);
    // SetCell returns silently, so the guard is repeated here; after it, the result cell exists,
    // so item() is not null.
    if (!FGrid || FRow < 0)
        return;
    // Any result text other than the three named ones, including empty text, gets the colour (128,
    // 128, 0).
    const QColor colour = result == QLatin1String("Failed")    ? QColor(Qt::red)
                          : result == QLatin1String("Partly")  ? QColor(128, 0, 128)
                          : result == QLatin1String("Success") ? QColor(Qt::darkGreen)
                                                               : QColor(128, 128, 0);
    FGrid->item(FRow, ResultColumn)->setForeground(colour);
}

void TGridBatchOutputer::SetItemRows(qint64 rows)
{
    SetCell(RowsColumn, QString::number(rows));
}

void TGridBatchOutputer::SetItemDest(const QString& text)
{
    SetCell(DestColumn, text);
}

void TGridBatchOutputer::Reset()
{
    if (!FGrid)
        return;
    // Only the result and rows columns are cleared; item and destination text stay, so BeginItem
    // can still find the rows.
    for (int row = 0; row < FGrid->rowCount(); ++row)
        for (const int column : {ResultColumn, RowsColumn})
            if (QTableWidgetItem* cell = FGrid->item(row, column))
                cell->setText(QString());
}

void TQueuedBatchOutputer::BeginItem(const QString& itemText)
{
    // Each call's arguments are captured by value so they outlive the worker's call. The target
    // must outlive every queued call.
    Pass([itemText](TBatchOutputer& target) { target.BeginItem(itemText); });
}

void TQueuedBatchOutputer::SetItemResult(const QString& result)
{
    Pass([result](TBatchOutputer& target) { target.SetItemResult(result); });
}

void TQueuedBatchOutputer::SetItemRows(qint64 rows)
{
    Pass([rows](TBatchOutputer& target) { target.SetItemRows(rows); });
}

void TQueuedBatchOutputer::SetItemDest(const QString& text)
{
    Pass([text](TBatchOutputer& target) { target.SetItemDest(text); });
}

void TQueuedBatchOutputer::Reset()
{
    Pass([](TBatchOutputer& target) { target.Reset(); });
}

void TQueuedBatchOutputer::SetItemCount(int count)
{
    Pass([count](TBatchOutputer& target) { target.SetItemCount(count); });
}

void TQueuedBatchOutputer::EndBatch(qint64 totalRecords)
{
    Pass([totalRecords](TBatchOutputer& target) { target.EndBatch(totalRecords); });
}

void TQueuedBatchOutputer::Notify(const QString& text)
{
    Pass([text](TBatchOutputer& target) { target.Notify(text); });
}

}  // namespace quillmar::ui

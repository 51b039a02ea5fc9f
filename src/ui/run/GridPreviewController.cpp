/*
 * Fills the preview grid from the source options' column names and preview rows and the
 * destination's field names. Model column 0 holds row numbers, and model column n+1 holds source
 * column n. RefreshRows rebuilds the model from scratch through Reset, and RefreshHeader then
 * names the columns, so Refresh calls them in that order. Both refreshes hide columns left out of
 * the selection. InitUI creates the model the other methods use, so it must run first. An event
 * filter on the grid refreshes the preview each time the grid is shown.
 */
#include "ui/run/GridPreviewController.h"

#include "session/DestOptions.h"
#include "session/SourceOptions.h"
#include "ui/run/SummaryPackages.h"

#include <QEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace quillmar::ui {

namespace {

// Refreshes the preview whenever its page comes up, whatever led there.
class TShowWatch : public QObject {
public:
    explicit TShowWatch(TGridPreviewController& controller) : FController(controller) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            FController.Refresh();
        // The event is passed on unchanged, so the grid still handles its own show.
        return QObject::eventFilter(watched, event);
    }

private:
    TGridPreviewController& FController;
};

}  // namespace

TGridPreviewController::TGridPreviewController() = default;
TGridPreviewController::~TGridPreviewController() = default;

void TGridPreviewController::SetSourceAndDest(TSourceOptions& source, TDestOptions& dest)
{
    FSource = &source;
    FDest = &dest;
}

QTableView& TGridPreviewController::Grid() const
{
    return *PackageAs<TGridPreviewUIPackage>().grdPreview;
}

void TGridPreviewController::InitUI()
{
    FModel = std::make_unique<QStandardItemModel>();
    QTableView& grid = Grid();
    // The controller owns the model through FModel; the grid only uses it.
    grid.setModel(FModel.get());
    grid.verticalHeader()->setVisible(false);
    // The row numbers' column is narrower than a header's usual minimum.
    grid.horizontalHeader()->setMinimumSectionSize(0);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    FShowWatch = std::make_unique<TShowWatch>(*this);
    // FShowWatch is a member so the filter lives as long as the controller.
    grid.installEventFilter(FShowWatch.get());
    Reset();
}

void TGridPreviewController::Reset()
{
    // clear also drops the header items. That is why RefreshHeader must follow RefreshRows.
    FModel->clear();
    FModel->setColumnCount(2);
    // The empty state has two columns and one row, with column 1 at EmptyColumnWidth.
    FModel->setRowCount(1);
    for (int column = 0; column < 2; ++column)
        Grid().setColumnHidden(column, false);
    Grid().setColumnWidth(1, EmptyColumnWidth);
}

void TGridPreviewController::FitColumn(int column, const QString& text)
{
    QTableView& grid = Grid();
    const int width = grid.columnWidth(column);
    // The width needed is estimated as point size times characters. For example, a 9 pt font and a
    // 30-character text give 270, capped at 200. A column already wider than the limit is cut to
    // it, and a column is never narrowed below its width otherwise.
    const int fontSize = QFontInfo(grid.font()).pointSize();
    if (width > MaxColumnWidth)
        grid.setColumnWidth(column, MaxColumnWidth);
    else if (fontSize * text.size() > width)
        grid.setColumnWidth(column, std::min(MaxColumnWidth, fontSize * static_cast<int>(text.size())));
}

void TGridPreviewController::RefreshRows()
{
    Reset();
    if (!FSource || FSource->ColumnNames.isEmpty())
        return;
    const int columns = static_cast<int>(FSource->ColumnNames.size());
    FModel->setColumnCount(columns + 1);
    // At least one row is kept, so the grid is not bare when there are no preview rows.
    FModel->setRowCount(std::max<int>(1, static_cast<int>(FSource->PreviewRows.size())));
    Grid().setColumnWidth(0, RowNumberWidth);
    for (int column = 1; column <= columns; ++column) {
        Grid().setColumnHidden(column, false);
        FitColumn(column, FModel->headerData(column, Qt::Horizontal).toString());
    }
    int row = 0;
    for (const QStringList& values : FSource->PreviewRows) {
        FModel->setItem(row, 0, new QStandardItem(QString::number(row + 1)));
        for (int column = 0; column < columns; ++column) {
            // value() gives an empty string past a row's end, so a short row leaves blank cells.
            const QString text = values.value(column);
            FModel->setItem(row, column + 1, new QStandardItem(text));
            FitColumn(column + 1, text);
        }
        ++row;
    }
    HideUnselectedColumns();
}

void TGridPreviewController::RefreshHeader()
{
    if (!FSource || !FDest || FSource->ColumnNames.isEmpty())
        return;
    const QStringList& fields = FDest->FieldNames;
    const qsizetype columns = FSource->ColumnNames.size();
    QStringList headers(columns);
    // With one field per source column, fields head columns by position. Otherwise the j-th field
    // heads column SelectedIndexes[j]. For example, selection {0,2} and fields {"Id","Name"} give
    // headers "Id", "", "Name". Out-of-range indexes are ignored, and no fields leaves every
    // header empty.
    if (fields.size() == columns) {
        headers = fields;
    } else if (!fields.isEmpty()) {
        for (qsizetype j = 0; j < FSource->SelectedIndexes.size(); ++j) {
            const int column = FSource->SelectedIndexes.at(j);
            if (column >= 0 && column < columns)
                headers[column] = fields.value(j);
        }
    }
    // The row-number column has a blank header.
    FModel->setHorizontalHeaderItem(0, new QStandardItem(QString()));
    for (qsizetype column = 0; column < columns; ++column) {
        const int gridColumn = static_cast<int>(column) + 1;
        FModel->setHorizontalHeaderItem(gridColumn, new QStandardItem(headers.at(column)));
        FitColumn(gridColumn, headers.at(column));
    }
    HideUnselectedColumns();
}

void TGridPreviewController::HideUnselectedColumns()
{
    // No selection means every column.
    if (FSource->SelectedIndexes.isEmpty())
        return;
    // Grid column is source column + 1, so the row-number column is never hidden. For example,
    // selection {1} with three columns hides grid columns 1 and 3.
    for (int column = 0; column < FSource->ColumnNames.size(); ++column)
        Grid().setColumnHidden(column + 1, !FSource->SelectedIndexes.contains(column));
}

void TGridPreviewController::Refresh()
{
    RefreshRows();
    RefreshHeader();
}

}  // namespace quillmar::ui

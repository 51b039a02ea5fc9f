/*
 * Records what the last click hit (column header, row header, cell or corner button) and uses it
 * as the Copy mode. Copy hands the model, that mode and the current cell to GridCopyText. A
 * context menu offers Font, Copy and Paste, and LimitColumnWidths fits columns to their contents,
 * then caps them.
 */
#include "ui/PanDBGrid.h"

#include "ui/SqlResultModel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>

namespace quillmar::ui {

TPanDBGrid::TPanDBGrid(QWidget* parent) : QTableView(parent)
{
    verticalHeader()->setMinimumWidth(30);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { FSelectionMode = TGridSelectionMode::Column; });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this] { FSelectionMode = TGridSelectionMode::Row; });
    connect(this, &QAbstractItemView::clicked, this, [this] { FSelectionMode = TGridSelectionMode::Cell; });
    // The corner button is taken as the first button child of the view; when none is found, no
    // click sets the All mode.
    if (auto* corner = findChild<QAbstractButton*>())
        connect(corner, &QAbstractButton::clicked, this, [this] { FSelectionMode = TGridSelectionMode::All; });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TPanDBGrid::ShowMenu);
}

void TPanDBGrid::LimitColumnWidths()
{
    resizeColumnsToContents();
    // The model is tested on each pass, so with no model no column is touched.
    for (int column = 0; model() && column < model()->columnCount(); ++column)
        if (columnWidth(column) > MaxColumnWidth)
            setColumnWidth(column, MaxColumnWidth);
}

void TPanDBGrid::CopyToClipboard()
{
    if (!model())
        return;
    const bool allRecords = FSelectionMode == TGridSelectionMode::Column || FSelectionMode == TGridSelectionMode::All;
    // Only a TSqlResultModel is read to its end, so a column or full copy includes rows not yet
    // fetched; other models are copied as they stand.
    if (auto* results = dynamic_cast<TSqlResultModel*>(model()); results && allRecords)
        results->FetchAll();
    const QModelIndex current = currentIndex();
    QGuiApplication::clipboard()->setText(
        GridCopyText(*model(), FSelectionMode, std::max(current.row(), 0), std::max(current.column(), 0)));
}

void TPanDBGrid::PasteFromClipboard()
{
    const QModelIndex current = currentIndex();
    // Paste writes the whole clipboard text into the one current cell, and only when that cell is
    // valid and editable.
    if (model() && current.isValid() && current.flags().testFlag(Qt::ItemIsEditable))
        model()->setData(current, QGuiApplication::clipboard()->text(), Qt::EditRole);
}

void TPanDBGrid::ChooseFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, this->font(), this, QStringLiteral("Font"));
    if (chosen)
        setFont(font);
}

void TPanDBGrid::ShowMenu(const QPoint& position)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Font"), this, &TPanDBGrid::ChooseFont);
    menu.addAction(QStringLiteral("Copy"), this, &TPanDBGrid::CopyToClipboard)->setToolTip(QStringLiteral("Copy From Grid"));
    menu.addAction(QStringLiteral("Paste"), this, &TPanDBGrid::PasteFromClipboard)->setToolTip(QStringLiteral("Paste To Grid"));
    // The request's position is in viewport coordinates, hence the mapping; exec blocks until the
    // menu closes, so the menu can live on the stack.
    menu.exec(viewport()->mapToGlobal(position));
}

}  // namespace quillmar::ui

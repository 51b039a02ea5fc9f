/*
 * Shows the field map as a five-column grid: an include check box that also carries the
 * destination flag, the read-only source column, and editable table field, format and NULLIF
 * cells. Rows and ShowRows convert between the grid and TFieldMapRows. ShowRows and SetAllIncluded
 * block grid signals while they write. TTableFieldMapView adds combo delegates for table fields
 * and formats, and fills in a proposed format when a table field cell is edited.
 */
#include "ui/destination/FieldMapView.h"

#include "ui/destination/ComboDelegate.h"
#include "ui/destination/FieldMapPackage.h"
#include "ui/source/CheckMessage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace quillmar::ui {

namespace {

QTableWidgetItem* TextItem(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    // Clearing ItemIsEditable keeps the cell out of editing despite the grid's AllEditTriggers.
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString CellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

TFieldMapView::TFieldMapView(TFieldMapUIPackage& package) : FPackage(package)
{
    QTableWidget& grid = *FPackage.grdFields;
    RegisterEvent(grid);
    Hook(grid, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) { CellEdited(item->row(), item->column()); });
    Hook(*FPackage.btnSelectAll, &QPushButton::clicked, [this] { SetAllIncluded(true); });
    Hook(*FPackage.btnSelectNone, &QPushButton::clicked, [this] { SetAllIncluded(false); });
    if (FPackage.cbMapColumns) {
        RegisterEvent(*FPackage.cbMapColumns);
        Hook(*FPackage.cbMapColumns, &QCheckBox::toggled, [this] {
            ShowMappingControls();
            Changed(FPackage.cbMapColumns);
        });
    }

    const TViewEventsPause pause(this);
    grid.setColumnCount(FieldMapColumnCount);
    grid.setHorizontalHeaderLabels({QStringLiteral("Include"), QStringLiteral("File Column"),
                                    QStringLiteral("Table Field"), QStringLiteral("Date/Number Format"),
                                    QStringLiteral("NULLIF")});
    grid.setRowCount(0);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid.horizontalHeader()->setStretchLastSection(true);
    ShowMappingControls();
}

bool TFieldMapView::CheckInput()
{
    // With mapping off, the grid's contents are not checked at all.
    if (!MappingOn())
        return true;
    const std::optional<TFieldMapProblem> problem = CheckFieldMap(Rows());
    if (!problem)
        return true;
    // A problem about one row selects that row before the message. Row -1 concerns the whole grid.
    if (problem->Row >= 0)
        FPackage.grdFields->selectRow(problem->Row);
    ShowCheckMessage(*FPackage.grdFields, problem->Message);
    return false;
}

bool TFieldMapView::MappingOn() const
{
    return !FPackage.cbMapColumns || FPackage.cbMapColumns->isChecked();
}

void TFieldMapView::SetMappingOn(bool on)
{
    if (FPackage.cbMapColumns)
        FPackage.cbMapColumns->setChecked(on);
    ShowMappingControls();
}

TFieldMapRows TFieldMapView::Rows() const
{
    const QTableWidget& grid = *FPackage.grdFields;
    TFieldMapRows rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QTableWidgetItem* include = grid.item(row, colInclude);
        // A missing include item reads as neither included nor flagged.
        rows.push_back({include && include->checkState() == Qt::Checked, CellText(grid, row, colFileColumn),
                        CellText(grid, row, colTableField), CellText(grid, row, colFormat),
                        CellText(grid, row, colNullIf), include && include->data(Qt::UserRole).toBool()});
    }
    return rows;
}

void TFieldMapView::ShowRows(const TFieldMapRows& rows)
{
    QTableWidget& grid = *FPackage.grdFields;
    const bool wasBlocked = grid.blockSignals(true);
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < grid.rowCount(); ++row) {
        const TFieldMapRow& values = rows[static_cast<size_t>(row)];
        // Every remaining cell receives a new item, replacing what it held before.
        QTableWidgetItem* include = TextItem(QString(), false);
        // The include cell cannot be text-edited but is user-checkable, so it works as a check
        // box.
        include->setFlags(include->flags() | Qt::ItemIsUserCheckable);
        include->setCheckState(values.Include ? Qt::Checked : Qt::Unchecked);
        // The destination's per-field flag has no column of its own; the
        // row keeps it so that saving gives back what was loaded.
        include->setData(Qt::UserRole, values.Flagged);
        grid.setItem(row, colInclude, include);
        grid.setItem(row, colFileColumn, TextItem(values.FileColumn, false));
        grid.setItem(row, colTableField, TextItem(values.TableField, true));
        grid.setItem(row, colFormat, TextItem(values.Format, true));
        grid.setItem(row, colNullIf, TextItem(values.NullIf, true));
    }
    // Because signals were blocked, filling the grid raised no itemChanged and so no CellEdited or
    // Changed; the caller decides whether to report anything.
    grid.blockSignals(wasBlocked);
}

void TFieldMapView::SetAllIncluded(bool included)
{
    QTableWidget& grid = *FPackage.grdFields;
    const bool wasBlocked = grid.blockSignals(true);
    for (int row = 0; row < grid.rowCount(); ++row)
        if (QTableWidgetItem* include = grid.item(row, colInclude))
            include->setCheckState(included ? Qt::Checked : Qt::Unchecked);
    grid.blockSignals(wasBlocked);
    // Changed is raised once after the loop, with the pressed button as sender.
    Changed(included ? FPackage.btnSelectAll : FPackage.btnSelectNone);
}

void TFieldMapView::CellEdited(int /*row*/, int /*column*/)
{
    Changed(FPackage.grdFields);
}

void TFieldMapView::ShowMappingControls()
{
    const bool on = MappingOn();
    FPackage.grdFields->setVisible(on);
    FPackage.btnSelectAll->setVisible(on);
    FPackage.btnSelectNone->setVisible(on);
}

// Both delegates are parented to the grid. The table-field delegate is a drop-down whose empty
// entry unmaps a row, and the format delegate also accepts typed formats.
TTableFieldMapView::TTableFieldMapView(TFieldMapUIPackage& package, TProposeFormat proposeFormat)
    : TFieldMapView(package),
      FTableFields(new TComboDelegate(false, package.grdFields)),
      FFormats(new TComboDelegate(true, package.grdFields)),
      FProposeFormat(std::move(proposeFormat))
{
    package.grdFields->setItemDelegateForColumn(colTableField, FTableFields);
    package.grdFields->setItemDelegateForColumn(colFormat, FFormats);
    SetFormats({});
}

void TTableFieldMapView::SetTableFields(const QStringList& fields)
{
    FTableFields->SetItems(fields);
}

const QStringList& TTableFieldMapView::TableFields() const
{
    return FTableFields->Items();
}

void TTableFieldMapView::SetFormats(const QStringList& formats)
{
    FFormats->SetItems(formats);
    // The format column stays hidden while there are no choices, as right after construction.
    Package().grdFields->setColumnHidden(colFormat, formats.isEmpty());
}

void TTableFieldMapView::CellEdited(int row, int column)
{
    if (column == colTableField && FProposeFormat) {
        QTableWidget& grid = *Package().grdFields;
        const bool wasBlocked = grid.blockSignals(true);
        // The proposal is written with signals blocked so it does not re-enter CellEdited. An
        // empty proposal clears the row's format.
        grid.item(row, colFormat)->setText(FProposeFormat(row, CellText(grid, row, colTableField)));
        grid.blockSignals(wasBlocked);
    }
    // The base call then reports the edit as a change of the grid.
    TFieldMapView::CellEdited(row, column);
}

}  // namespace quillmar::ui

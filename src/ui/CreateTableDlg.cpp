/*
 * A create-table dialog with a top row for the schema, table name and field type mode, a stacked
 * panel, and a button row. The stacked panel holds the design tabs at index 0 and the SQL text at
 * index 1. SetDesign copies a TCreateTableDesign into FDesign and into the grids, and Design reads
 * the grids back over that copy, so the schema list and remembered types survive edits. Both
 * accept and ShowSql rebuild the statements from that reading through the shared creator. Before
 * building, accept also runs the design's checks; it then executes the statements, shows the
 * result, and closes only when the table was created.
 */
#include "ui/CreateTableDlg.h"

#include "foundation/Exceptions.h"
#include "schema/TableCreator.h"
#include "ui/SqlMessageForm.h"
#include "ui/SqlTextView.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmar::ui {

namespace {

// The view button's caption names the view that is currently shown.
const QString ViewSqlCaption = QStringLiteral("View SQL");
const QString ViewFormCaption = QStringLiteral("View Form");
// The index type texts offered in the combo; Design compares against UniqueType, so any other
// choice means non-unique.
const QString UniqueType = QStringLiteral("UNIQUE");
const QString NonUniqueType = QStringLiteral("NON_UNIQUE");

QTableWidgetItem* TextItem(const QString& text)
{
    return new QTableWidgetItem(text);
}

// The item is checkable but not editable as text, so clicking toggles the mark instead of opening
// an editor.
QTableWidgetItem* CheckItem(bool checked)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// A cell without an item reads as empty text here, and as unchecked in CellChecked.
QString CellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

bool CellChecked(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item && item->checkState() == Qt::Checked;
}

// The data type and index type cells are combo box cell widgets, not items, so they are read here;
// a missing widget gives empty text.
QString ComboText(const QTableWidget& grid, int row, int column)
{
    const auto* box = qobject_cast<QComboBox*>(grid.cellWidget(row, column));
    return box ? box->currentText() : QString();
}

QTableWidget* NewGrid(const QString& name, const QStringList& headers, QWidget* parent)
{
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(24);
    return grid;
}

}  // namespace

// The design panel is added first so it sits at index 0, the index ShowForm switches back to; the
// SQL view is index 1.
TCreateTableDlg::TCreateTableDlg(TTableCreator& creator, const QString& dbType, QWidget* parent)
    : QDialog(parent), FCreator(creator), FDbType(dbType), FDesign(creator)
{
    setObjectName(QStringLiteral("TCreateTableDlg"));
    setWindowTitle(QStringLiteral("Create Table"));
    FPanels = new QStackedWidget(this);
    FPanels->setObjectName(QStringLiteral("pnlPanels"));
    FPanels->addWidget(BuildDesignPanel());
    FSql = new TSqlTextView(dbType, FPanels);
    FSql->setObjectName(QStringLiteral("memSql"));
    FPanels->addWidget(FSql);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildTopRow());
    layout->addWidget(FPanels, 1);
    layout->addWidget(BuildButtonRow());
    // Runs after the panels exist, because it hides grid columns and the index tab and fills the
    // field type box.
    ApplyCreator();
    resize(840, 480);
}

QWidget* TCreateTableDlg::BuildTopRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    FSchemaLabel = new QLabel(QStringLiteral("Schema"), row);
    FSchemaBox = new QComboBox(row);
    FSchemaBox->setObjectName(QStringLiteral("cbbSchema"));
    FSchemaLabel->setBuddy(FSchemaBox);
    auto* nameLabel = new QLabel(QStringLiteral("Table Name"), row);
    FTableName = new QLineEdit(row);
    FTableName->setObjectName(QStringLiteral("edtTableName"));
    nameLabel->setBuddy(FTableName);
    auto* typeLabel = new QLabel(QStringLiteral("Field Type "), row);
    FFieldType = new QComboBox(row);
    FFieldType->setObjectName(QStringLiteral("cbbFieldType"));
    typeLabel->setBuddy(FFieldType);
    // textActivated fires only on a user's choice, so the setCurrentIndex call in SetDesign does
    // not re-type the columns.
    connect(FFieldType, &QComboBox::textActivated, this, &TCreateTableDlg::FieldTypeModeChanged);
    for (QWidget* control : {static_cast<QWidget*>(FSchemaLabel), static_cast<QWidget*>(FSchemaBox),
                             static_cast<QWidget*>(nameLabel)})
        layout->addWidget(control);
    layout->addWidget(FTableName, 1);
    layout->addWidget(typeLabel);
    layout->addWidget(FFieldType);
    return row;
}

QWidget* TCreateTableDlg::BuildDesignPanel()
{
    FTabs = new QTabWidget(FPanels);
    FTabs->setObjectName(QStringLiteral("pnlDesign"));
    FColumns = NewGrid(QStringLiteral("grdColumns"),
                       {QStringLiteral("Field Name"), QStringLiteral("Data Type"), QStringLiteral("Default "),
                        QStringLiteral("Not Null"), QStringLiteral("Primary Key"), QStringLiteral("Auto Increament")},
                       FTabs);
    FIndexes = NewGrid(QStringLiteral("grdIndexes"),
                       {QStringLiteral("Index Name"), QStringLiteral("Columns"), QStringLiteral("Index Type")}, FTabs);
    // Columns is tab 0 and Indexes is tab 1, the tab that ApplyCreator hides. The prefixes form
    // the button names that SetViewOnly looks up, and COLUMN or INDEX names the row in the delete
    // message.
    FTabs->addTab(BuildGridPage(*FColumns, QStringLiteral("Column"), QStringLiteral("COLUMN")),
                  QStringLiteral("Columns"));
    FTabs->addTab(BuildGridPage(*FIndexes, QStringLiteral("Index"), QStringLiteral("INDEX")),
                  QStringLiteral("Indexes"));
    FColumns->setColumnWidth(colFieldName, 170);
    FColumns->setColumnWidth(colDataType, 170);
    FColumns->setColumnWidth(colDefault, 120);
    for (int mark : {colNotNull, colPrimaryKey, colAutoIncrement})
        FColumns->setColumnWidth(mark, 85);
    // Only the columns grid reacts to edits, so that the key marks stay consistent with Not Null.
    connect(FColumns, &QTableWidget::cellChanged, this, &TCreateTableDlg::ColumnCellChanged);
    return FTabs;
}

QWidget* TCreateTableDlg::BuildGridPage(QTableWidget& grid, const QString& prefix, const QString& what)
{
    auto* page = new QWidget(FTabs);
    page->setObjectName(QStringLiteral("tab") + prefix + QLatin1Char('s'));
    auto* insert = new QToolButton(page);
    insert->setObjectName(QStringLiteral("btnInsert") + prefix);
    insert->setText(QStringLiteral("+"));
    insert->setToolTip(QStringLiteral("Insert ") + prefix);
    auto* remove = new QToolButton(page);
    remove->setObjectName(QStringLiteral("btnDelete") + prefix);
    remove->setText(QStringLiteral("-"));
    remove->setToolTip(QStringLiteral("Delete ") + prefix);
    // The grid is captured by reference; it is a child widget of the dialog and lives as long as
    // these buttons.
    connect(insert, &QToolButton::clicked, this, [this, &grid] { InsertRow(grid); });
    connect(remove, &QToolButton::clicked, this, [this, &grid, what] { DeleteRow(grid, what); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(&grid, 1);
    return page;
}

QWidget* TCreateTableDlg::BuildButtonRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    FViewMode = new QToolButton(row);
    FViewMode->setObjectName(QStringLiteral("btnViewMode"));
    FViewMode->setText(ViewFormCaption);
    FViewMode->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(FViewMode);
    QAction* viewSql = menu->addAction(ViewSqlCaption);
    viewSql->setObjectName(QStringLiteral("actViewSql"));
    QAction* viewForm = menu->addAction(ViewFormCaption);
    viewForm->setObjectName(QStringLiteral("actViewForm"));
    FViewMode->setMenu(menu);
    connect(viewSql, &QAction::triggered, this, &TCreateTableDlg::ShowSql);
    connect(viewForm, &QAction::triggered, this, &TCreateTableDlg::ShowForm);
    // The button itself switches to the other view.
    connect(FViewMode, &QToolButton::clicked, this, [this] {
        if (FPanels->currentWidget() == FSql)
            ShowForm();
        else
            ShowSql();
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), row);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), row);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &TCreateTableDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TCreateTableDlg::reject);
    layout->addWidget(FViewMode);
    layout->addStretch();
    layout->addWidget(ok);
    layout->addWidget(cancel);
    return row;
}

void TCreateTableDlg::ApplyCreator()
{
    // Columns are hidden, not removed, so column indexes stay fixed and Design still reads the
    // hidden cells with the values they were written with.
    FColumns->setColumnHidden(colAutoIncrement, !FCreator.SupportsAutoIncrement());
    FColumns->setColumnHidden(colDefault, !FCreator.SupportsDefaultValues());
    FColumns->setColumnHidden(colNotNull, !FCreator.SupportsNotNull());
    FTabs->setTabVisible(1, FCreator.SupportsIndexes());
    FFieldType->clear();
    // Cleared first, so a repeated call adds no duplicate modes.
    FFieldType->addItems(FDesign.FieldTypeModes());
}

void TCreateTableDlg::SetDesign(const TCreateTableDesign& design)
{
    // The copy keeps the schema list and the remembered types that Design and FieldTypeModeChanged
    // use later.
    FDesign = design;
    const bool hasSchemas = !design.Schemas.isEmpty();
    FSchemaLabel->setVisible(hasSchemas);
    FSchemaBox->setVisible(hasSchemas);
    FSchemaBox->clear();
    FSchemaBox->addItems(design.Schemas);
    // findText gives -1 when the schema is not listed, which leaves no schema selected.
    FSchemaBox->setCurrentIndex(FSchemaBox->findText(design.Schema));
    FTableName->setText(design.TableName);
    // Blocks cellChanged while the grid is refilled, so ColumnCellChanged does not clear the marks
    // of loaded rows.
    QSignalBlocker blockColumns(FColumns);
    FColumns->setRowCount(0);
    for (const TDesignColumn& column : design.Columns) {
        FColumns->insertRow(FColumns->rowCount());
        WriteColumnRow(FColumns->rowCount() - 1, column);
    }
    FIndexes->setRowCount(0);
    for (const TDesignIndex& index : design.Indexes) {
        FIndexes->insertRow(FIndexes->rowCount());
        WriteIndexRow(FIndexes->rowCount() - 1, index);
    }
    // Resets the box to Auto Detect without applying it, because the loaded types are already the
    // ones shown.
    FFieldType->setCurrentIndex(0);
}

void TCreateTableDlg::WriteColumnRow(int row, const TDesignColumn& column)
{
    // Blocked here as well, because InsertRow also writes rows outside SetDesign.
    QSignalBlocker block(FColumns);
    FColumns->setItem(row, colFieldName, TextItem(column.Name));
    auto* type = new QComboBox(FColumns);
    // Editable so that any type text can be entered, not only the creator's names; setEditText
    // shows a type even when it is not in the list.
    type->setEditable(true);
    type->addItems(FCreator.TypeNames());
    type->setEditText(column.DataType);
    FColumns->setCellWidget(row, colDataType, type);
    FColumns->setItem(row, colDefault, TextItem(column.DefaultValue));
    FColumns->setItem(row, colNotNull, CheckItem(column.NotNull));
    FColumns->setItem(row, colPrimaryKey, CheckItem(column.PrimaryKey));
    FColumns->setItem(row, colAutoIncrement, CheckItem(column.AutoIncrement));
}

void TCreateTableDlg::WriteIndexRow(int row, const TDesignIndex& index)
{
    // An empty index from InsertRow shows NON_UNIQUE, because Unique defaults to false.
    FIndexes->setItem(row, colIndexName, TextItem(index.Name));
    FIndexes->setItem(row, colIndexColumns, TextItem(index.Columns));
    auto* type = new QComboBox(FIndexes);
    type->addItems({UniqueType, NonUniqueType});
    type->setCurrentText(index.Unique ? UniqueType : NonUniqueType);
    FIndexes->setCellWidget(row, colIndexType, type);
}

TCreateTableDesign TCreateTableDlg::Design() const
{
    // Starts from FDesign so the schemas, remembered types and creator carry over, and only the
    // edited parts are replaced.
    TCreateTableDesign design = FDesign;
    // Without schemas the box is hidden and empty, so the loaded schema is kept.
    design.Schema = FDesign.Schemas.isEmpty() ? FDesign.Schema : FSchemaBox->currentText();
    design.TableName = FTableName->text();
    design.Columns.clear();
    for (int row = 0; row < FColumns->rowCount(); ++row)
        design.Columns.push_back({CellText(*FColumns, row, colFieldName), ComboText(*FColumns, row, colDataType),
                                  CellText(*FColumns, row, colDefault), CellChecked(*FColumns, row, colNotNull),
                                  CellChecked(*FColumns, row, colPrimaryKey),
                                  CellChecked(*FColumns, row, colAutoIncrement)});
    design.Indexes.clear();
    for (int row = 0; row < FIndexes->rowCount(); ++row)
        design.Indexes.push_back({CellText(*FIndexes, row, colIndexName), CellText(*FIndexes, row, colIndexColumns),
                                  ComboText(*FIndexes, row, colIndexType) == UniqueType});
    return design;
}

void TCreateTableDlg::SetViewOnly(bool viewOnly)
{
    FViewOnly = viewOnly;
    // These names must match the ones BuildGridPage builds from its prefixes, or findChild finds
    // no button.
    for (const char* name : {"btnInsertColumn", "btnDeleteColumn", "btnInsertIndex", "btnDeleteIndex"})
        findChild<QToolButton*>(QLatin1String(name))->setVisible(!viewOnly);
    // Nothing typed into a shown structure would go anywhere.
    const auto triggers = viewOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers;
    FColumns->setEditTriggers(triggers);
    FIndexes->setEditTriggers(triggers);
    FTableName->setReadOnly(viewOnly);
    setWindowTitle(viewOnly ? QStringLiteral("Table Struct") : QStringLiteral("Create Table"));
}

QString TCreateTableDlg::GetTableName() const
{
    return FTableName->text().trimmed();
}

void TCreateTableDlg::FieldTypeModeChanged(const QString& mode)
{
    // Reads the grid first so that types typed into rows without a detected type are kept; rows
    // map one-to-one to design.Columns, since both come from the same grid.
    TCreateTableDesign design = Design();
    design.ApplyFieldTypeMode(mode);
    for (int row = 0; row < FColumns->rowCount(); ++row)
        if (auto* type = qobject_cast<QComboBox*>(FColumns->cellWidget(row, colDataType)))
            type->setEditText(design.Columns[static_cast<size_t>(row)].DataType);
}

void TCreateTableDlg::ColumnCellChanged(int row, int column)
{
    // Acts only when Not Null has just been unchecked; checking it, or a change to any other cell,
    // does nothing.
    if (column != colNotNull || CellChecked(*FColumns, row, colNotNull))
        return;
    // A key or an auto-increment column can not take NULL.
    for (int mark : {colPrimaryKey, colAutoIncrement})
        if (QTableWidgetItem* item = FColumns->item(row, mark))
            item->setCheckState(Qt::Unchecked);
}

void TCreateTableDlg::InsertRow(QTableWidget& grid)
{
    // Inserts below the current row, or appends when there is none. With 3 rows and row 1 current,
    // the new row is 2; with no current row it is 3; in an empty grid it is 0.
    const int last = grid.rowCount() - 1;
    const int selected = std::min(grid.currentRow(), last);
    const int row = grid.rowCount() == 0 ? 0 : (selected < 0 ? grid.rowCount() : selected + 1);
    grid.insertRow(row);
    if (&grid == FColumns) {
        TDesignColumn column;
        // A new column starts with the creator's default type; it has no remembered type, so Auto
        // Detect leaves it as it is.
        column.DataType = FCreator.DefaultType();
        WriteColumnRow(row, column);
    } else {
        WriteIndexRow(row, {});
    }
    // Column 0 holds the name in both grids.
    grid.setCurrentCell(row, 0);
}

void TCreateTableDlg::DeleteRow(QTableWidget& grid, const QString& what)
{
    if (grid.rowCount() == 0)
        return;
    const int row = std::min(grid.currentRow(), grid.rowCount() - 1);
    // A current row alone is not enough: the row must also be selected, otherwise the user is
    // asked to select one.
    if (row < 0 || !grid.selectionModel()->hasSelection()) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Please select the %1 you want to delete.").arg(what));
        return;
    }
    grid.removeRow(row);
}

void TCreateTableDlg::ShowProblem(const TDesignProblem& problem)
{
    QWidget* focus = FTableName;
    if (problem.Place != TDesignPlace::TableName) {
        // Every place other than IndexCell and TableName belongs to the columns grid.
        QTableWidget* grid = problem.Place == TDesignPlace::IndexCell ? FIndexes : FColumns;
        // Switches to the grid's tab, which is its parent page, and back to the form view so that
        // the cell can be seen.
        FTabs->setCurrentWidget(grid->parentWidget());
        ShowForm();
        focus = grid;
        // ColumnsGrid problems have Row -1 and focus the grid as a whole.
        if (problem.Row >= 0) {
            grid->setCurrentCell(problem.Row, problem.Column);
            // A data type or index type cell is a combo widget, which takes the focus instead of
            // the grid.
            if (QWidget* cell = grid->cellWidget(problem.Row, problem.Column))
                focus = cell;
        }
        // With ClearCell set, the refused check mark, such as Primary Key on a LOB type, is
        // unchecked.
        if (problem.ClearCell)
            if (QTableWidgetItem* item = grid->item(problem.Row, problem.Column))
                item->setCheckState(Qt::Unchecked);
    }
    // The warning is modal, so the focus moves only after it is closed.
    QMessageBox::warning(this, windowTitle(), problem.Message);
    focus->setFocus();
}

bool TCreateTableDlg::BuildStatements(const TCreateTableDesign& design)
{
    // FTable keeps the description that the statements were built from.
    FTable = design.TableInfo();
    FCreator.SetTableInfo(FTable);
    // Creator errors are shown and turned into false, and the current view stays as it is.
    try {
        FCreator.Build();
        return true;
    } catch (const Exception& e) {
        QMessageBox::warning(this, windowTitle(), e.Message());
    }
    return false;
}

void TCreateTableDlg::ShowSql()
{
    // Unlike accept, this runs none of the design checks before building; a build error leaves the
    // form showing.
    if (!BuildStatements(Design()))
        return;
    FSql->setText(FCreator.GetFullText());
    FPanels->setCurrentWidget(FSql);
    FViewMode->setText(ViewSqlCaption);
}

void TCreateTableDlg::ShowForm()
{
    // Index 0 holds the design tabs.
    FPanels->setCurrentIndex(0);
    FViewMode->setText(ViewFormCaption);
}

void TCreateTableDlg::accept()
{
    // A structure opened only for viewing closes without building or running anything.
    if (FViewOnly) {
        QDialog::accept();
        return;
    }
    // Reset before each attempt, because only CreateTable sets it to true.
    FCreated = false;
    const TCreateTableDesign design = Design();
    if (const auto problem = design.Check()) {
        ShowProblem(*problem);
        return;
    }
    if (!BuildStatements(design))
        return;
    // The dialog stays open after a failed create so the design can be corrected and OK pressed
    // again.
    CreateTable();
    if (FCreated)
        QDialog::accept();
}

void TCreateTableDlg::CreateTable()
{
    QString error;
    try {
        // A false result without an exception reports failure with no detail; an exception's
        // message is appended to the result line.
        FCreated = FCreator.Execute();
    } catch (const Exception& e) {
        error = e.Message();
    }
    // The SQL that was run is shown with the result in a modal message form, whether or not the
    // create worked.
    TSqlMessageForm message(FDbType, this);
    const QString result = FCreated ? QStringLiteral("Table created.") : QStringLiteral("Table create failed.");
    message.SetMessage(error.isEmpty() ? result : result + QLatin1Char('\n') + error, false);
    message.SetSql(FCreator.GetFullText());
    message.exec();
}

void TCreateTableDlg::reject()
{
    // Cleared so that cancelling always leaves it false.
    FCreated = false;
    QDialog::reject();
}

}  // namespace quillmar::ui

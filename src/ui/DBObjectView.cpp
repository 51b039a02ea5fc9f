/*
 * Keeps the left-pane object tree and schema box in step with one object factory. The constructor
 * puts five actions at the top of the window's context menu and wires them, the tree and the
 * schema box to this view. Show stores the factory, builds a root with two group nodes and fills
 * them; Clear drops the factory and disables the actions. Every reload goes through LoadTree,
 * which does nothing while a query window holds the connection, and the selection is copied into
 * the dictionary's SelectedTable. The three On callbacks are set by the owner, and an unset one is
 * skipped.
 */
#include "ui/DBObjectView.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "connection/DBObjectFactory.h"
#include "foundation/Exceptions.h"
#include "schema/DBDictionary.h"
#include "ui/ConnectionUse.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTreeWidget>

namespace quillmar::ui {

namespace {

// These captions are also the keys SelectedUnder compares a node's parent text with, so changing
// one changes which selections count as tables.
const QString TablesNode = QStringLiteral("Tables");
const QString ViewsNode = QStringLiteral("Views");

// The tree's images: 0 the connection, 1 "Tables", 2 "Views", 3 a table,
// 4 a view.
QIcon NodeImage(int image)
{
    // The index goes straight into this five-entry array, so callers pass only 0 to 4 as listed
    // above.
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DriveNetIcon, QStyle::SP_DirIcon, QStyle::SP_DirIcon,
                                              QStyle::SP_FileIcon, QStyle::SP_FileLinkIcon};
    return QApplication::style()->standardIcon(pixmaps[image]);
}

// The parent owns the new node through Qt's item tree until it is taken out again.
QTreeWidgetItem& AddNode(QTreeWidgetItem& parent, const QString& text, int image)
{
    auto* node = new QTreeWidgetItem(&parent, {text});
    node->setIcon(0, NodeImage(image));
    return *node;
}

}  // namespace

// The view is parented to the tree, so Qt deletes it with the tree; the four controls are held by
// reference and must outlive it.
TDBObjectView::TDBObjectView(QTreeWidget& tree, QLabel& schemaLabel, QComboBox& schemaBox, QMenu& contextMenu)
    : QObject(&tree), FTree(tree), FSchemaLabel(schemaLabel), FSchemaBox(schemaBox), FContextMenu(contextMenu)
{
    // The first existing action, read before any insertion, is the anchor each new entry goes in
    // front of, so the five keep this order at the top; with an empty menu value(0) is null and
    // insertAction appends instead.
    QAction* first = FContextMenu.actions().value(0);
    FRefresh = &AddEntry(QStringLiteral("actRefresh"), QStringLiteral("Refresh"), QStringLiteral("Refresh Object Tree"));
    FCreateTable = &AddEntry(QStringLiteral("actCreateTable"), QStringLiteral("Create Table"), QStringLiteral("Create New Table"));
    FDropTable = &AddEntry(QStringLiteral("actDropTable"), QStringLiteral("Drop Table"), QStringLiteral("Drop Table"));
    FViewTableStruct = &AddEntry(QStringLiteral("actViewTableStruct"), QStringLiteral("View Table Struct"),
                                 QStringLiteral("View Table Struct"));
    FViewTableData = &AddEntry(QStringLiteral("actViewTableData"), QStringLiteral("View Table Data"),
                               QStringLiteral("View Table Data"));
    for (QAction* entry : {FRefresh, FCreateTable, FDropTable, FViewTableStruct, FViewTableData})
        FContextMenu.insertAction(first, entry);

    // Refresh only reloads, while Create Table also reloads after its callback, so a table made in
    // the dialog shows without a manual refresh.
    connect(FRefresh, &QAction::triggered, this, &TDBObjectView::LoadTree);
    connect(FCreateTable, &QAction::triggered, this, [this] {
        if (OnCreateTable)
            OnCreateTable();
        LoadTree();
    });
    connect(FDropTable, &QAction::triggered, this, &TDBObjectView::DropTable);
    connect(FViewTableStruct, &QAction::triggered, this, [this] {
        // The structure view needs a table, while View Table Data and the double-click below also
        // accept a view.
        if (SelectedTable().isEmpty())
            QMessageBox::information(&FTree, QStringLiteral("Quillmar"), QStringLiteral("Please select a table."));
        else if (OnViewTableStruct)
            OnViewTableStruct();
    });
    connect(FViewTableData, &QAction::triggered, this, [this] {
        if (OnViewTableData)
            OnViewTableData();
    });
    // Double-clicking the root or a group node gives an empty SelectedObject and does nothing.
    connect(&FTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!SelectedObject().isEmpty() && OnViewTableData)
            OnViewTableData();
    });
    connect(&FTree, &QTreeWidget::itemSelectionChanged, this, &TDBObjectView::SelectionChanged);
    connect(&FSchemaBox, &QComboBox::textActivated, this, &TDBObjectView::ChangeSchema);
    // The tree's own menu is replaced by the shared one, shown at the click point mapped from
    // viewport to screen coordinates.
    FTree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { FContextMenu.exec(FTree.viewport()->mapToGlobal(position)); });
    // Starts logged off: no factory, empty controls, every entry disabled.
    Clear();
}

// The menu owns the action, and the same hint serves as tool tip and status bar text.
QAction& TDBObjectView::AddEntry(const QString& name, const QString& caption, const QString& hint)
{
    auto* entry = new QAction(caption, &FContextMenu);
    entry->setObjectName(name);
    entry->setToolTip(hint);
    entry->setStatusTip(hint);
    return *entry;
}

// The factory must be stored before FillSchemaBox and LoadTree read it, and the schema box filled
// before LoadTree asks CurrentSchema which objects to list.
void TDBObjectView::Show(TDBObjectFactory& factory)
{
    FFactory = &factory;
    FTree.clear();
    auto* root = new QTreeWidgetItem(&FTree, {factory.Dictionary().GetConnectionDescription()});
    root->setIcon(0, NodeImage(0));
    AddNode(*root, TablesNode, 1);
    AddNode(*root, ViewsNode, 2);
    FillSchemaBox();
    LoadTree();
    SetEntriesEnabled(true);
    // SetEntriesEnabled has just enabled all five; this turns Drop Table and View Table Struct off
    // again until a table is selected.
    SelectionChanged();
}

void TDBObjectView::Clear()
{
    FFactory = nullptr;
    FSchemaBox.clear();
    FTree.clear();
    SetEntriesEnabled(false);
}

// Needs FFactory set; only Show calls it. If GetSchemas raises, the error is shown and the box
// stays empty, so findText gives -1 and the working schema becomes empty text.
void TDBObjectView::FillSchemaBox()
{
    TDBDictionary& dictionary = FFactory->Dictionary();
    const bool hasSchemas = dictionary.HasSchemas();
    FSchemaLabel.setVisible(hasSchemas);
    FSchemaBox.setVisible(hasSchemas);
    FSchemaBox.clear();
    if (!hasSchemas)
        return;
    try {
        FSchemaBox.addItems(dictionary.GetSchemas());
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    FSchemaBox.setCurrentIndex(FSchemaBox.findText(dictionary.GetCurrentSchema()));
    FSchemaBox.setEnabled(true);
    dictionary.WorkingSchema = FSchemaBox.currentText();
}

// Runs only on a user's choice (textActivated), not when FillSchemaBox sets the index. Before Show
// or after Clear there is no factory or root, and the choice is ignored; otherwise the root's
// caption becomes the schema name.
void TDBObjectView::ChangeSchema(const QString& schema)
{
    if (!FFactory || FTree.topLevelItemCount() == 0)
        return;
    FTree.topLevelItem(0)->setText(0, schema);
    FFactory->Dictionary().WorkingSchema = schema;
    LoadTree();
}

// Needs FFactory set; LoadTree and DropTable check it before calling.
bool TDBObjectView::ConnectionFree() const
{
    if (!ConnectionBusy(FFactory->Connection()))
        return true;
    ShowError(QStringLiteral("A query window is running statements on this connection: try again when it ends."));
    return false;
}

void TDBObjectView::LoadTree()
{
    // The short-circuit order keeps ConnectionFree from running without a factory; while the
    // connection is busy the user is told and the old tree stays.
    if (!FFactory || FTree.topLevelItemCount() == 0 || !ConnectionFree())
        return;
    QTreeWidgetItem& root = *FTree.topLevelItem(0);
    TDBDictionary& dictionary = FFactory->Dictionary();
    // The catch absorbs the exception, so the cursor is always reset; if tables load and views
    // then fail, Tables shows the new names and Views keeps its old ones.
    FTree.setCursor(Qt::WaitCursor);
    try {
        FillGroup(*root.child(0), dictionary.GetTables(CurrentSchema()), 3);
        FillGroup(*root.child(1), dictionary.GetViews(CurrentSchema()), 4);
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    FTree.unsetCursor();
    FTree.expandItem(&root);
    for (int i = 0; i < root.childCount(); ++i)
        FTree.expandItem(root.child(i));
    FTree.scrollToTop();
}

// takeChildren detaches the old nodes without deleting them, so qDeleteAll frees them; an empty
// list leaves the group empty.
void TDBObjectView::FillGroup(QTreeWidgetItem& group, const QStringList& names, int image)
{
    qDeleteAll(group.takeChildren());
    for (const QString& name : names)
        AddNode(group, name, image);
}

// Only a node two levels down (root, group, object) counts: the root, a group node, or a current
// item that is not selected give empty text. An empty group accepts either group, so "ORDERS"
// under Views gives "ORDERS" for SelectedObject and empty text for SelectedTable.
QString TDBObjectView::SelectedUnder(const QString& group) const
{
    const QTreeWidgetItem* node = FTree.currentItem();
    if (!node || !node->isSelected() || !node->parent() || !node->parent()->parent())
        return {};
    if (!group.isEmpty() && node->parent()->text(0) != group)
        return {};
    return node->text(0);
}

QString TDBObjectView::SelectedTable() const
{
    return SelectedUnder(TablesNode);
}

QString TDBObjectView::SelectedObject() const
{
    return SelectedUnder(QString());
}

QString TDBObjectView::CurrentSchema() const
{
    return FSchemaBox.currentText();
}

// Both entries need a factory and a selected table; the dictionary gets empty text when a view or
// group node is selected.
void TDBObjectView::SelectionChanged()
{
    const QString table = SelectedTable();
    const bool connected = FFactory != nullptr;
    FDropTable->setEnabled(connected && !table.isEmpty());
    FViewTableStruct->setEnabled(connected && !table.isEmpty());
    if (FFactory)
        FFactory->Dictionary().SelectedTable = table;
}

// Refresh, Create Table and View Table Data change only here, so they stay enabled whatever the
// selection while logged on.
void TDBObjectView::SetEntriesEnabled(bool enabled)
{
    for (QAction* entry : {FRefresh, FCreateTable, FDropTable, FViewTableStruct, FViewTableData})
        entry->setEnabled(enabled);
}

// The checks run in order: a table must be selected, the connection must be free, then the user
// must confirm with Ok; any failed step returns without touching the database.
void TDBObjectView::DropTable()
{
    const QString table = SelectedTable();
    if (!FFactory || table.isEmpty()) {
        QMessageBox::information(&FTree, QStringLiteral("Quillmar"), QStringLiteral("Please select a table."));
        return;
    }
    if (!ConnectionFree())
        return;
    if (QMessageBox::question(&FTree, QStringLiteral("Confirm"), QStringLiteral("Drop table ") + table + QLatin1Char('?'),
                              QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    try {
        // One statement, never split: the quoted name may hold a semicolon.
        const std::unique_ptr<TDbQuery> query = FFactory->Connection().CreateQuery();
        query->SetParamCheck(false);
        query->SetSQL(FFactory->Dictionary().GetDropTableText(CurrentSchema(), table));
        query->Execute();
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    // The tree reloads even after a failed drop, so it shows what the database holds now.
    LoadTree();
}

void TDBObjectView::ShowError(const QString& message) const
{
    QMessageBox::warning(&FTree, QStringLiteral("Quillmar"), message);
}

}  // namespace quillmar::ui

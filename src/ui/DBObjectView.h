#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillmar {
class TDBDictionary;
class TDBObjectFactory;
}  // namespace quillmar

namespace quillmar::ui {

// The object browser of the main window's left pane: the schema box and a
// tree of the connection's tables and views, with the entries Refresh,
// Create Table, Drop Table, View Table Struct and View Table Data put at
// the top of the tree's context menu. The controls belong to the window.
class TDBObjectView : public QObject {
public:
    TDBObjectView(QTreeWidget& tree, QLabel& schemaLabel, QComboBox& schemaBox, QMenu& contextMenu);

    // After logon: the factory's schemas and objects, entries enabled.
    void Show(TDBObjectFactory& factory);
    // After logoff: nothing shown, entries disabled.
    void Clear();
    // Reloads the tables and views of the current schema.
    void LoadTree();

    // The selected node's text when it is a table, else empty.
    QString SelectedTable() const;
    // The selected node's text when it is a table or a view, else empty.
    QString SelectedObject() const;
    QString CurrentSchema() const;

    // Asks the main window to show the selected object's data.
    std::function<void()> OnViewTableData;
    // The create-table dialog, new (empty description) or view only.
    std::function<void()> OnCreateTable;
    std::function<void()> OnViewTableStruct;

    void DropTable();

private:
    QAction& AddEntry(const QString& name, const QString& caption, const QString& hint);
    void FillSchemaBox();
    void ChangeSchema(const QString& schema);
    void SelectionChanged();
    void SetEntriesEnabled(bool enabled);
    // The node of the tree, at level 2, under "Tables" or "Views".
    QString SelectedUnder(const QString& group) const;
    void ShowError(const QString& message) const;
    // False, after saying so, while a query window's run holds the connection.
    bool ConnectionFree() const;
    void FillGroup(QTreeWidgetItem& group, const QStringList& names, int image);

    QTreeWidget& FTree;
    QLabel& FSchemaLabel;
    QComboBox& FSchemaBox;
    QMenu& FContextMenu;
    TDBObjectFactory* FFactory = nullptr;
    QAction* FRefresh;
    QAction* FCreateTable;
    QAction* FDropTable;
    QAction* FViewTableStruct;
    QAction* FViewTableData;
};

}  // namespace quillmar::ui

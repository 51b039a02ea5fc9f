/*
 * Tests the database object browser, TDBObjectView, built on a bare pane's tree, schema label,
 * schema combo and context menu. It runs over a SQLite test database holding the table "orders"
 * and, added in SetUp, the view "big_orders". The view is expected to put its own entries ahead of
 * the menu's existing Import entry and to enable them only while a connection is shown. Tests
 * select tree nodes by exact text, trigger entries by object name and answer the Drop Table
 * question through a modal watcher. They then read the tree and the database back.
 */
#include "schema/DBDictionary.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/DBObjectView.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SqlTestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// The object browser on its own controls over a SQLite file.
class DBObjectViewTest : public ::testing::Test {
protected:
    test::TSqlTestDatabase db;
    QWidget pane;
    // The children are owned by pane through their Qt parent, so these references stay valid for
    // the fixture's lifetime. view is declared last because it is built from them.
    QTreeWidget& tree = *new QTreeWidget(&pane);
    QLabel& schemaLabel = *new QLabel(S("Schema"), &pane);
    QComboBox& schemaBox = *new QComboBox(&pane);
    QMenu& menu = *new QMenu(&pane);
    // Added before the view is built, so the tests can check that the view's entries go in front
    // of it and that it stays enabled.
    QAction& importEntry = *menu.addAction(S("Import 1 File to 1 Table"));
    TDBObjectView view{tree, schemaLabel, schemaBox, menu};

    void SetUp() override
    {
        db.Execute(S("create view big_orders as select * from orders where qty > 10"));
        pane.show();
    }

    QAction& Entry(const char* name) { return FindControl<QAction>(pane, S(name)); }

    QStringList Children(const char* group)
    {
        QStringList names;
        // Walks exactly two levels below the connection node: the group nodes, then their direct
        // children. A missing root gives an empty list.
        const QTreeWidgetItem* root = tree.topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i) {
            const QTreeWidgetItem* node = root->child(i);
            for (int j = 0; node && node->text(0) == S(group) && j < node->childCount(); ++j)
                if (const QTreeWidgetItem* leaf = node->child(j))
                    names << leaf->text(0);
        }
        return names;
    }

    void Select(const QString& name)
    {
        // Matches exact text recursively, and the assertion requires the name to appear once in
        // the whole tree, so a test's object names must not equal a group's.
        const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        tree.setCurrentItem(found.first());
    }

    // Triggers Drop Table and answers its question with `button`.
    QString DropAnswering(QMessageBox::StandardButton button)
    {
        QString question;
        // Created before the trigger so it catches the question box the trigger opens.
        test::TModalWatcher watcher([&](QWidget& modal) {
            // A reference dynamic_cast throws std::bad_cast if the modal window is not a message
            // box.
            auto& box = dynamic_cast<QMessageBox&>(modal);
            question = box.text();
            box.button(button)->click();
        });
        Entry("actDropTable").trigger();
        EXPECT_TRUE(watcher.Acted());
        return question;
    }
};

TEST_F(DBObjectViewTest, TheEntriesComeFirstInOrderAndFollowTheConnection)
{
    QStringList captions;
    for (const QAction* entry : menu.actions())
        captions << entry->text();
    EXPECT_EQ(captions, (QStringList{S("Refresh"), S("Create Table"), S("Drop Table"), S("View Table Struct"),
                                     S("View Table Data"), S("Import 1 File to 1 Table")}));
    EXPECT_EQ(Entry("actRefresh").toolTip(), S("Refresh Object Tree"));
    EXPECT_EQ(Entry("actCreateTable").toolTip(), S("Create New Table"));
    // Before any connection is shown, only the menu's own Import entry is enabled.
    for (const QAction* entry : menu.actions())
        EXPECT_EQ(entry->isEnabled(), entry == &importEntry) << entry->text().toStdString();

    view.Show(db.Factory());
    EXPECT_TRUE(Entry("actRefresh").isEnabled());
    EXPECT_TRUE(Entry("actViewTableData").isEnabled());
    // Drop Table stays disabled until a table is selected.
    EXPECT_FALSE(Entry("actDropTable").isEnabled());

    view.Clear();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    for (const char* name : {"actRefresh", "actCreateTable", "actDropTable", "actViewTableStruct", "actViewTableData"})
        EXPECT_FALSE(Entry(name).isEnabled()) << name;
}

TEST_F(DBObjectViewTest, TheTreeShowsTablesAndViewsAndRefreshFindsNewOnes)
{
    view.Show(db.Factory());
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), db.Factory().Dictionary().GetConnectionDescription());
    // isVisibleTo is measured against the shown pane, so false means the combo itself was hidden.
    EXPECT_FALSE(schemaBox.isVisibleTo(&pane));  // SQLite has no schemas
    EXPECT_EQ(Children("Tables"), QStringList{S("orders")});
    EXPECT_EQ(Children("Views"), QStringList{S("big_orders")});

    db.Execute(S("create table customers (id integer)"));
    // The tree is a snapshot: a table created after Show stays absent until Refresh.
    EXPECT_EQ(Children("Tables"), QStringList{S("orders")});
    Entry("actRefresh").trigger();
    EXPECT_EQ(Children("Tables"), (QStringList{S("customers"), S("orders")}));
}

TEST_F(DBObjectViewTest, AViewIsNoTableButItsDataCanBeShown)
{
    int dataRequests = 0;
    view.OnViewTableData = [&] { ++dataRequests; };
    view.Show(db.Factory());

    Select(S("big_orders"));
    // With a view selected, SelectedTable is empty but SelectedObject gives its name, so
    // table-only entries stay disabled.
    EXPECT_EQ(view.SelectedTable(), QString());
    EXPECT_EQ(view.SelectedObject(), S("big_orders"));
    EXPECT_FALSE(Entry("actDropTable").isEnabled());
    EXPECT_FALSE(Entry("actViewTableStruct").isEnabled());
    // Double-clicking calls OnViewTableData even for a view.
    Q_EMIT tree.itemDoubleClicked(tree.currentItem(), 0);
    EXPECT_EQ(dataRequests, 1);

    Select(S("orders"));
    EXPECT_EQ(view.SelectedTable(), S("orders"));
    // Selecting a table also records it in the dictionary's SelectedTable.
    EXPECT_EQ(db.Factory().Dictionary().SelectedTable, S("orders"));
    EXPECT_TRUE(Entry("actDropTable").isEnabled());
    EXPECT_TRUE(Entry("actViewTableStruct").isEnabled());

    // A group node counts as no object.
    Select(S("Tables"));
    EXPECT_EQ(view.SelectedObject(), QString());
}

TEST_F(DBObjectViewTest, DropTableAsksFirstAndQuotesTheName)
{
    // A table name holding a quote and a semicolon, created with the quote doubled. Dropping it
    // shows the name is quoted as a single identifier.
    const QString odd = S("odd\"; drop table orders; --");
    db.Execute(S("create table \"odd\"\"; drop table orders; --\" (x integer)"));
    view.Show(db.Factory());
    Select(odd);

    // Cancel keeps the table. The question shows the name as stored, without quoting.
    EXPECT_EQ(DropAnswering(QMessageBox::Cancel), S("Drop table ") + odd + S("?"));
    EXPECT_TRUE(Children("Tables").contains(odd));

    Select(odd);
    EXPECT_EQ(DropAnswering(QMessageBox::Ok), S("Drop table ") + odd + S("?"));
    EXPECT_EQ(Children("Tables"), QStringList{S("orders")});
    // orders survives with its rows after the odd table is dropped.
    EXPECT_EQ(db.Scalar(S("select count(*) from orders")), S("3"));
}

TEST_F(DBObjectViewTest, DropTableOfANameStartingWithABlankOrAQuoteDropsThatTableOnly)
{
    struct Case {
        const char* name;
        const char* create;
    };
    // Each name starts with a blank or a quote, and each create statement doubles every embedded
    // quote. After each drop only orders should remain.
    const Case cases[] = {
        {" orders", "create table \" orders\" (x integer)"},
        {"\"orders", "create table \"\"\"orders\" (x integer)"},
        {"\"orders\"x", "create table \"\"\"orders\"\"x\" (x integer)"},
    };
    for (const Case& c : cases) {
        db.Execute(S(c.create));
        // Show is called again on every pass so the tree lists the table just created.
        view.Show(db.Factory());
        Select(S(c.name));
        DropAnswering(QMessageBox::Ok);
        EXPECT_EQ(Children("Tables"), QStringList{S("orders")}) << c.name;
        EXPECT_EQ(db.Scalar(S("select count(*) from orders")), S("3")) << c.name;
    }
}

}  // namespace

/*
 * Tests the object browser tree, its schema combo and a SQL query window against a fresh
 * PostgreSQL database. The database holds orders in public, plus a table with a quoted name and a
 * view in sales. The fixture parents all the view's widgets to one pane, logs the factory on with
 * the fresh database's parameters and shows the pane. Children reads the names listed under one
 * group of the tree. The query-window tests cover row results, per-statement script messages, a
 * large result that streams in only as the grid scrolls, and posting edits back by primary key.
 */
#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "connection/DBObjectFactory.h"
#include "schema/DBDictionary.h"
#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/DBObjectView.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/PanDBGrid.h"
#include "ui/SqlForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// The object browser and a query window on a new database of the test
// PostgreSQL server, with a table in "public" and one in the schema "sales".
class PostgresObjectViewTest : public ::testing::Test {
protected:
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("PostgreSQL"));
    // The widgets are made with new and parented to pane, so pane deletes them. view is declared
    // after them and is therefore destroyed first, while the widgets it refers to still exist.
    QWidget pane;
    QTreeWidget& tree = *new QTreeWidget(&pane);
    QLabel& schemaLabel = *new QLabel(S("Schema"), &pane);
    QComboBox& schemaBox = *new QComboBox(&pane);
    QMenu& menu = *new QMenu(&pane);
    TDBObjectView view{tree, schemaLabel, schemaBox, menu};

    void SetUp() override
    {
        const std::unique_ptr<TDbConnection> fresh = test::ConnectToNewPostgresDatabase();
        TDbScript(*fresh).Execute(S("create table orders (id integer primary key, name text);"
                                    "insert into orders values (1, 'a'), (2, 'b');"
                                    "create schema sales; create table sales.\"Big Deals\" (id integer);"
                                    "create view sales.recent as select 1 as id;"));
        TDbConnectParams params = fresh->Params();
        fresh->Close();
        ASSERT_TRUE(factory->Logon().LogonFromParams(test::PostgresLogonParams(params)));
        pane.show();
    }

    // Walks the first top-level item, the schema node, and collects the leaf texts of each child
    // whose text equals group. It returns an empty list when the tree has no root or no such
    // group; leaves of several same-named groups would be joined.
    QStringList Children(const char* group)
    {
        QStringList names;
        const QTreeWidgetItem* root = tree.topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i) {
            const QTreeWidgetItem* node = root->child(i);
            for (int j = 0; node && node->text(0) == S(group) && j < node->childCount(); ++j)
                if (const QTreeWidgetItem* leaf = node->child(j))
                    names << leaf->text(0);
        }
        return names;
    }
};

TEST_F(PostgresObjectViewTest, TheSchemaBoxChoosesWhatTheTreeShows)
{
    view.Show(*factory);
    EXPECT_TRUE(schemaBox.isVisibleTo(&pane));
    EXPECT_EQ(schemaBox.currentText(), S("public"));
    EXPECT_TRUE(schemaBox.findText(S("sales")) >= 0);
    EXPECT_EQ(Children("Tables"), QStringList{S("orders")});

    // setCurrentText alone does not emit textActivated, so the signal is emitted by hand to
    // imitate a user's choice. The root is then expected to be renamed to the schema, and the
    // dictionary's working schema to follow.
    schemaBox.setCurrentText(S("sales"));
    Q_EMIT schemaBox.textActivated(S("sales"));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), S("sales"));
    EXPECT_EQ(factory->Dictionary().WorkingSchema, S("sales"));
    EXPECT_EQ(Children("Tables"), QStringList{S("Big Deals")});
    EXPECT_EQ(Children("Views"), QStringList{S("recent")});

    // The table is created through the factory's own connection, outside the view, so the tree is
    // expected to show it only after Refresh.
    TDbScript(factory->Connection()).Execute(S("create table sales.later (id integer)"));
    FindControl<QAction>(pane, S("actRefresh")).trigger();
    EXPECT_EQ(Children("Tables"), (QStringList{S("Big Deals"), S("later")}));

    // findItems with MatchRecursive searches every level; value(0) gives a null item if nothing
    // matches.
    tree.setCurrentItem(tree.findItems(S("Big Deals"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    // The watcher clicks Ok on the drop confirmation, which is modal.
    test::TModalWatcher yes([](QWidget& modal) { dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click(); });
    FindControl<QAction>(pane, S("actDropTable")).trigger();
    EXPECT_EQ(Children("Tables"), QStringList{S("later")});
}

TEST_F(PostgresObjectViewTest, AQueryWindowShowsRowsAndScriptsOnPostgres)
{
    TSqlForm form;
    form.SetConnection(*factory);
    form.show();
    form.SetSql(S("select * from orders order by id"));
    // Run returns while the query is still executing, so each check waits until IsRunning turns
    // false.
    form.Run();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    EXPECT_EQ(FindControl<TPanDBGrid>(form, S("grdResult")).model()->rowCount(), 2);

    // Two statements, the second of which fails: the info text is expected to hold the server's
    // error and to end with the count from the first update over the two rows.
    form.SetSql(S("update orders set name = 'c';\nupdate missing set x = 1;"));
    form.Run();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    const QString info = FindControl<QTextEdit>(form, S("memInfo")).toPlainText();
    EXPECT_TRUE(info.contains(S("relation \"missing\" does not exist"))) << info.toStdString();
    EXPECT_TRUE(info.endsWith(S("2 Affected"))) << info.toStdString();
}

TEST_F(PostgresObjectViewTest, TheGridReadsALargeResultAsItScrollsAndPostsEdits)
{
    TSqlForm form;
    form.SetConnection(*factory);
    form.show();
    form.SetSql(S("select n, 'row ' || n as label from generate_series(1, 1000000) as n"));
    form.Run();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    TPanDBGrid& grid = FindControl<TPanDBGrid>(form, S("grdResult"));
    // The grid is expected to hold only a first batch, more than none and fewer than the whole
    // million.
    const int shown = grid.model()->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1000000);
    // The server still has the rest to send: it was not read into memory.
    const std::unique_ptr<TDbConnection> observer = test::PostgresConnection(factory->Connection().Params());
    observer->Open();
    const auto sending = [&observer] {
        const std::unique_ptr<TDbQuery> activity = observer->CreateQuery();
        activity->SetSQL(S("select count(*) from pg_stat_activity where state = 'active' and pid <> pg_backend_pid()"
                           " and query like '%generate_series(1, 1000000)%'"));
        activity->Open();
        return activity->Value(0).AsInteger();
    };
    EXPECT_EQ(sending(), 1);
    grid.scrollToBottom();
    // Scrolling to the bottom is expected to fetch further rows. Since n starts at 1, the first
    // new row at index shown carries the label "row shown+1".
    ASSERT_TRUE(test::WaitUntil([&] { return grid.model()->rowCount() > shown; }));
    EXPECT_EQ(grid.model()->index(shown, 1).data().toString(), S("row %1").arg(shown + 1));
    EXPECT_LT(grid.model()->rowCount(), 1000000);

    // A new select ends the stream and is keyed by the primary key.
    form.SetSql(S("select * from orders order by id"));
    form.Run();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    // Running another statement ends the open million-row query, so the server no longer reports
    // it as active.
    EXPECT_EQ(sending(), 0);
    QAbstractItemModel& model = *grid.model();
    // Row 1 is id 2 because of the order by. The new value has a quote, a semicolon and double
    // quotes, so the stored text proves Post passed it through unchanged.
    ASSERT_TRUE(model.setData(model.index(1, 1), S("it's; \"b\"")));
    FindControl<QToolButton>(form, S("btnPost")).click();
    const std::unique_ptr<TDbQuery> name = observer->CreateQuery();
    name->SetSQL(S("select name from orders where id = 2"));
    name->Open();
    EXPECT_EQ(name->Value(0).AsString(), S("it's; \"b\""));
}

TEST_F(PostgresObjectViewTest, RowsLeftUnreadAfterPostAreReportedNotTakenForTheEnd)
{
    // The numbers table is made on a connection of its own; 5000 rows are more than the first
    // batch, which the assert below confirms.
    const std::unique_ptr<TDbConnection> setup = test::PostgresConnection(factory->Connection().Params());
    setup->Open();
    TDbScript(*setup).Execute(S("create table numbers (id integer primary key, label text);"
                                "insert into numbers select n, 'n' || n from generate_series(1, 5000) as n;"));
    TSqlForm form;
    form.SetConnection(*factory);
    form.show();
    form.SetSql(S("select * from numbers order by id"));
    form.Run();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    TPanDBGrid& grid = FindControl<TPanDBGrid>(form, S("grdResult"));
    QAbstractItemModel& model = *grid.model();
    const int shown = model.rowCount();
    ASSERT_LT(shown, 5000);
    // Editing and posting the first row happens while the rest of the result is still unread; the
    // scroll afterwards then asks for rows the stream can no longer give.
    ASSERT_TRUE(model.setData(model.index(0, 1), S("first")));
    FindControl<QToolButton>(form, S("btnPost")).click();
    grid.scrollToBottom();
    const QStatusBar& status = FindControl<QStatusBar>(form, S("stbStatus"));
    ASSERT_TRUE(test::WaitUntil([&] { return !status.currentMessage().isEmpty() && !status.currentMessage().contains(S("second")); }));
    // The status is expected to say that the rest was not read, rather than the grid quietly
    // treating the rows it holds as the end.
    EXPECT_TRUE(status.currentMessage().contains(S("The rest of the result was not read"))) << status.currentMessage().toStdString();
    // The rows read before the Post stay; no more come.
    EXPECT_LT(model.rowCount(), 5000);
}

}  // namespace

/*
 * Tests the destination page of the one-file JSON-to-table wizard at two levels. The free
 * functions NewFieldMapRows, AutoMapFields and CheckFieldMap are checked on their own with tables
 * of cases. The other tests drive the real page through TDestinationPage against a SQLite test
 * database holding orders(id, name, qty), with JSON sources written into a temporary directory.
 * They cover choosing the target table, the field map, load type and update key, the checks on
 * Next, creating a new table, refreshing the table list, a table dropped underneath, and saving
 * and reopening the map as a session.
 */
#include "dbwrite/TableDestOptions.h"
#include "session/ConvertSession.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "ui/CreateTableDlg.h"
#include "ui/CreateTableDriver.h"
#include "ui/DestinationPageDriver.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SqlTestDatabase.h"
#include "ui/destination/FieldMapRows.h"
#include "ui/destination/FieldMapView.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// Takes only the table-field column of each row, so a case's expected list can be compared in one
// step.
QStringList Mapped(const TFieldMapRows& rows)
{
    QStringList mapped;
    for (const TFieldMapRow& row : rows)
        mapped << row.TableField;
    return mapped;
}

TEST(FieldMapRowsTest, MapsByNameThenWithSeparatorsAsUnderscoresThenByPosition)
{
    struct MapCase {
        const char* Name;
        QStringList Source;
        QStringList Table;
        QStringList Expected;
    };
    const MapCase cases[] = {
        {"names ignore case and take the table's spelling",
         {S("ID"), S("Name")},
         {S("name"), S("id")},
         {S("id"), S("name")}},
        {"path separators become underscores",
         {S("cust.name"), S("cust:city"), S("a\\b"), S("x")},
         {S("cust_name"), S("cust_city"), S("a_b"), S("other"), S("more")},
         {S("cust_name"), S("cust_city"), S("a_b"), QString()}},
        {"a name match wins over the underscore form", {S("a.b")}, {S("a_b"), S("A.B")}, {S("A.B")}},
        {"no match and as many columns as rows: by position",
         {S("p"), S("q"), S("r")},
         {S("c1"), S("c2"), S("c3")},
         {S("c1"), S("c2"), S("c3")}},
        {"no match and a different count: unmapped",
         {S("p"), S("q")},
         {S("c1"), S("c2"), S("c3")},
         {QString(), QString()}},
        {"names trimmed before matching", {S(" qty ")}, {S("qty")}, {S("qty")}},
        {"no table columns: nothing mapped", {S("a")}, {}, {QString()}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFieldMapRows rows = NewFieldMapRows(c.Source);
        // A stale format on the first row shows that mapping against a non-empty table clears it.
        rows.front().Format = S("stale");
        AutoMapFields(rows, c.Table);
        EXPECT_EQ(Mapped(rows), c.Expected);
        if (!c.Table.isEmpty()) {
            EXPECT_TRUE(rows.front().Format.isEmpty());
        }
        // Holds for every row, mapped or not.
        for (const TFieldMapRow& row : rows) {
            EXPECT_TRUE(row.Include);
            EXPECT_EQ(row.NullIf, S("NULL"));
        }
    }
}

TEST(FieldMapRowsTest, ChecksNameTheFirstProblemAndItsRow)
{
    // Builds rows from (include, table field) pairs, with the other members fixed.
    const auto rows = [](std::initializer_list<std::pair<bool, const char*>> cells) {
        TFieldMapRows result;
        for (const auto& [include, field] : cells)
            result.push_back({include, S("col"), QLatin1String(field), {}, S("NULL"), false});
        return result;
    };
    struct CheckCase {
        TFieldMapRows Rows;
        QString Message;
        int Row;
    };
    // Problems are reported in order: no row included, then an included row with a blank field ("
    // " counts as blank), then an included field repeating an earlier one ignoring case. Excluded
    // rows are skipped by both later checks. Row is zero-based, while messages count from 1.
    const CheckCase cases[] = {
        {rows({{false, "a"}, {false, "b"}}), S("please select table fields."), -1},
        {rows({{true, "a"}, {true, " "}, {true, "a"}}), S("please config field #2"), 1},
        {rows({{true, "a"}, {true, "b"}, {true, "A"}}), S("field #3 should not same as field #1 please change it."), 2},
        {rows({{true, "a"}, {false, "a"}, {true, "b"}}), QString(), -1},
        {rows({{true, "a"}, {false, ""}}), QString(), -1},
    };
    for (const CheckCase& c : cases) {
        // An empty optional means the map passed.
        const std::optional<TFieldMapProblem> problem = CheckFieldMap(c.Rows);
        EXPECT_EQ(problem ? problem->Message : QString(), c.Message);
        if (problem) {
            EXPECT_EQ(problem->Row, c.Row);
        }
    }
}

// The destination page of the one-file wizard over a SQLite file holding
// orders(id, name, qty).
class DestinationPageTest : public ::testing::Test {
protected:
    test::TSqlTestDatabase db;
    test::TempDir dir;
    // Declared last, so it is destroyed before the database and directory it uses.
    test::TDestinationPage page{&db.Factory()};

    QString OrdersFile() const
    {
        // The file name matches the table orders, which is what lets Open preselect it.
        return dir.WriteFile(S("orders.json"),
                             R"([{"id": 7, "name": "x", "qty": 2}, {"id": 8, "name": "y", "qty": 3}])");
    }

    const TTableDestOptions& Destination() const
    {
        // A reference dynamic_cast, which throws std::bad_cast if the item options are of another
        // kind.
        return dynamic_cast<const TTableDestOptions&>(page.Wizard().Session().DestSetOptions().ItemOptions());
    }
};

TEST_F(DestinationPageTest, ASourceSelectsTheTableNamedLikeItAndMapsItsColumns)
{
    ASSERT_TRUE(page.Open(OrdersFile()));
    // Chosen because the source file is named orders.json.
    EXPECT_EQ(page.Combo("cbbDestTable").currentText(), S("orders"));
    EXPECT_EQ(page.Mapping(), (QStringList{S("id -> id"), S("name -> name"), S("qty -> qty")}));
    // The key candidates: the primary key first, then the other columns.
    QStringList keys;
    for (int i = 0; i < page.Combo("cbbUpdateKey").count(); ++i)
        keys << page.Combo("cbbUpdateKey").itemText(i);
    EXPECT_EQ(keys, (QStringList{S("id"), S("name"), S("qty")}));
}

TEST_F(DestinationPageTest, ASourceWithoutATableOfItsNameSelectsNone)
{
    ASSERT_TRUE(page.Open(dir.WriteFile(S("shipments.json"), R"([{"id": 1}])")));
    // No table is named shipments, so the combo stays unselected (-1) and the field column is
    // empty.
    EXPECT_EQ(page.Combo("cbbDestTable").currentIndex(), -1);
    EXPECT_EQ(page.Mapping(), QStringList{S("id -> ")});
}

TEST_F(DestinationPageTest, NestedNamesMapOntoUnderscoredColumns)
{
    db.Execute(S("create table deliveries (id integer, cust_name text, cust_city text)"));
    ASSERT_TRUE(
        page.Open(dir.WriteFile(S("deliveries.json"), R"([{"id": 1, "cust": {"name": "Ann", "city": "Oslo"}}])")));
    // One level down the customer's members become columns of their own.
    FindControl<QComboBox>(*page.Wizard().Pages().at(0), QStringLiteral("cbbSubLevel")).setCurrentText(S("2"));
    ASSERT_TRUE(test::WaitUntil([&] { return page.Grid().rowCount() == 3; }));
    EXPECT_EQ(page.Mapping(), (QStringList{S("id -> id"), S("cust.name -> cust_name"), S("cust.city -> cust_city")}));
}

TEST_F(DestinationPageTest, EachCheckStopsNextWithItsMessageUntilThePageGoesOn)
{
    // The source's name matches no table, so every check speaks in turn as
    // the previous problem is repaired.
    ASSERT_TRUE(page.Open(dir.WriteFile(S("data.json"), R"([{"id": 7, "name": "x", "qty": 2}])")));
    // data.json names no table, so the table check speaks first.
    EXPECT_EQ(page.Next(), S("select table name"));
    // Choosing the table maps the columns by name.
    page.Choose("cbbDestTable", S("orders"));
    EXPECT_EQ(page.Mapping(), (QStringList{S("id -> id"), S("name -> name"), S("qty -> qty")}));
    EXPECT_EQ(page.Next(), S("select load type"));
    page.Choose("cbbLoadType", S("Update"));
    EXPECT_EQ(page.Next(), S("select update key"));
    page.Choose("cbbUpdateKey", S("id"));
    // Excluding row 0 drops the id field that the update key needs.
    page.SetIncluded(0, false);
    EXPECT_EQ(page.Next(), S("Please check Update Key: id"));
    page.Click("btnSelectNone");
    EXPECT_EQ(page.Next(), S("please select table fields."));
    page.Click("btnSelectAll");
    // Blanks the field of row 2, grid index 1.
    page.SetTableField(1, QString());
    EXPECT_EQ(page.Next(), S("please config field #2"));
    // The failed check moves the cursor to the offending row.
    EXPECT_EQ(page.Grid().currentRow(), 1);
    page.SetTableField(1, S("id"));
    // Two included rows now point at id.
    EXPECT_EQ(page.Next(), S("field #2 should not same as field #1 please change it."));
    EXPECT_EQ(page.Grid().currentRow(), 1);
    EXPECT_FALSE(page.SummaryPage().isVisible());

    page.SetTableField(1, S("name"));
    // An empty text means Next showed no box and moved on to the summary page.
    EXPECT_EQ(page.Next(), QString());
    EXPECT_TRUE(page.SummaryPage().isVisible());
    EXPECT_EQ(Destination().TableOptions().TableName, S("orders"));
    EXPECT_EQ(Destination().TableOptions().LoadType, S("Update"));
    EXPECT_EQ(Destination().TableOptions().UpdateKey, S("id"));
    // All three fields are included again after Select All.
    EXPECT_EQ(Destination().FieldNames, (QStringList{S("id"), S("name"), S("qty")}));
}

TEST_F(DestinationPageTest, OnlyUpdateAndUpsertShowTheUpdateKey)
{
    ASSERT_TRUE(page.Open(OrdersFile()));
    // Only Update and Upsert use a key, so only they show the combo and its label.
    const std::pair<const char*, bool> cases[] = {
        {"Upsert", true}, {"Append", false}, {"Update", true}, {"Replace", false}};
    for (const auto& [loadType, shown] : cases) {
        SCOPED_TRACE(loadType);
        page.Choose("cbbLoadType", QLatin1String(loadType));
        EXPECT_EQ(page.Combo("cbbUpdateKey").isVisible(), shown);
        EXPECT_EQ(FindControl<QLabel>(page.Page(), S("lblUpdateKey")).isVisible(), shown);
    }
}

TEST_F(DestinationPageTest, ACleanAppendLeavesNoKeyBehindForTheFieldMapToDemand)
{
    ASSERT_TRUE(page.Open(OrdersFile()));
    page.Choose("cbbLoadType", S("Upsert"));
    page.Choose("cbbUpdateKey", S("id"));
    // Switching to Append after a key was picked must not leave that key in the saved options.
    page.Choose("cbbLoadType", S("Append"));
    // With id excluded, a leftover key would make the field check demand it, so passing Next shows
    // the key was cleared.
    page.SetIncluded(0, false);
    EXPECT_EQ(page.Next(), QString());
    EXPECT_TRUE(Destination().TableOptions().UpdateKey.isEmpty());
}

TEST_F(DestinationPageTest, RefreshShowsNewTablesAndKeepsTheSelectedOne)
{
    ASSERT_TRUE(page.Open(OrdersFile()));
    page.Choose("cbbLoadType", S("Upsert"));
    page.Choose("cbbUpdateKey", S("qty"));
    db.Execute(S("create table archive (id integer)"));
    // The list is loaded once, so a table created later appears only after Refresh.
    EXPECT_EQ(page.Combo("cbbDestTable").findText(S("archive")), -1);
    page.Click("btnRefreshTables");
    EXPECT_GE(page.Combo("cbbDestTable").findText(S("archive")), 0);
    // Refresh keeps both the chosen table and the chosen key.
    EXPECT_EQ(page.Combo("cbbDestTable").currentText(), S("orders"));
    EXPECT_EQ(page.Combo("cbbUpdateKey").currentText(), S("qty"));
}

TEST_F(DestinationPageTest, ATableDroppedSinceItWasChosenStopsNextWithAClearMessage)
{
    ASSERT_TRUE(page.Open(OrdersFile()));
    page.Choose("cbbLoadType", S("Append"));
    // The table is dropped after the page has chosen it.
    db.Execute(S("drop table orders"));
    // A change now reads the table that is gone: the page says why and
    // stays usable.
    QString changeMessage;
    const test::TModalWatcher watcher(
        [&changeMessage](QWidget& modal) { changeMessage = test::TakeMessageBoxText(modal); });
    page.Choose("cbbLoadType", S("Replace"));
    EXPECT_TRUE(test::WaitUntil([&watcher] { return watcher.Acted(); }));
    EXPECT_TRUE(changeMessage.contains(S("orders"))) << changeMessage.toStdString();
    const QString message = page.Next();
    EXPECT_TRUE(message.contains(S("Table \"orders\" can not be found in the database"))) << message.toStdString();
    EXPECT_FALSE(page.SummaryPage().isVisible());
    // No fields are saved for a table that cannot be read.
    EXPECT_TRUE(Destination().FieldNames.isEmpty());
}

TEST_F(DestinationPageTest, NewTableCreatesTheSampledTableAndSelectsIt)
{
    ASSERT_TRUE(
        page.Open(dir.WriteFile(S("shipments.json"), R"([{"ref": "A1", "weight": 2.5, "sent": "2024-01-31"}])")));
    test::TOkAnswer answer;
    // Handles the create-table dialog that New Table opens. Any other window is closed as a
    // message box so the click can still return.
    const test::TModalWatcher watcher([&answer](QWidget& modal) {
        auto* dialog = dynamic_cast<TCreateTableDlg*>(&modal);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) {
            test::TakeMessageBoxText(modal);
            return;
        }
        // The proposed name comes from the source file's name.
        EXPECT_EQ(dialog->GetTableName(), S("shipments"));
        answer = test::PressOk(*dialog);
    });
    page.Click("btnNewTable");
    EXPECT_TRUE(watcher.Acted());
    EXPECT_TRUE(answer.Sql.contains(S("shipments"))) << answer.Sql.toStdString();
    EXPECT_EQ(db.Scalar(S("select count(*) from sqlite_master where name = 'shipments'")), S("1"));
    // After creation, the new table is selected and mapped by name.
    EXPECT_EQ(page.Combo("cbbDestTable").currentText(), S("shipments"));
    EXPECT_EQ(page.Mapping(), (QStringList{S("ref -> ref"), S("weight -> weight"), S("sent -> sent")}));
}

TEST_F(DestinationPageTest, ASavedMapReopensAsItWasLeftAndEqualsTheFile)
{
    ASSERT_TRUE(page.Open(dir.WriteFile(S("data.json"), R"([{"qty": 1, "id": 7, "note": "n"}])")));
    // data.json matches no table, so orders is chosen by hand.
    page.Choose("cbbDestTable", S("orders"));
    // Three columns each side: "note" goes by position onto the third.
    EXPECT_EQ(page.Mapping(), (QStringList{S("qty -> qty"), S("id -> id"), S("note -> qty")}));
    page.Choose("cbbLoadType", S("Upsert"));
    page.Choose("cbbUpdateKey", S("id"));
    // Excludes the third row and changes row 0's NullIf, so the reload must restore both.
    page.SetIncluded(2, false);
    page.Grid().item(0, colNullIf)->setText(S("-"));
    ASSERT_EQ(page.Next(), QString());
    // Saved as the run page saves: every page's views first.
    page.Wizard().Configuration().SaveAll();
    const QString sessionFile = dir.FilePath(S("saved.jif"));
    page.Wizard().Session().SaveAs(sessionFile);

    test::TDestinationPage reopened{&db.Factory()};
    reopened.OpenSession(sessionFile);
    EXPECT_EQ(reopened.Combo("cbbDestTable").currentText(), S("orders"));
    EXPECT_EQ(reopened.Combo("cbbLoadType").currentText(), S("Upsert"));
    EXPECT_EQ(reopened.Combo("cbbUpdateKey").currentText(), S("id"));
    EXPECT_TRUE(reopened.Combo("cbbUpdateKey").isVisible());
    // The excluded note row reopens unmapped, so an excluded row's field is not kept.
    EXPECT_EQ(reopened.Mapping(), (QStringList{S("qty -> qty"), S("id -> id"), S("note -> ")}));
    EXPECT_EQ(reopened.Grid().item(2, colInclude)->checkState(), Qt::Unchecked);
    EXPECT_EQ(reopened.Grid().item(0, colNullIf)->text(), S("-"));

    // Saving the views back changes nothing: the session equals a fresh
    // load of its file.
    reopened.Wizard().Configuration().SaveAll();
    // A blank session of the same kind, opened from the file, is the reference for equality.
    const std::unique_ptr<TTaskSession> fresh = reopened.Wizard().Session().CreateBlank();
    fresh->Open(sessionFile);
    EXPECT_TRUE(reopened.Wizard().Session().Equals(*fresh));
    // The first page's session equals it too, so saving lost nothing.
    EXPECT_TRUE(page.Wizard().Session().Equals(*fresh));
}

TEST_F(DestinationPageTest, ViewResultShowsTheTableRowsInAQueryWindow)
{
    ASSERT_TRUE(page.Open(OrdersFile()));
    page.Choose("cbbLoadType", S("Append"));
    ASSERT_EQ(page.Next(), QString());
    // Stays -1 if the watcher never ran.
    int rows = -1;
    const test::TModalWatcher watcher([&rows](QWidget& modal) {
        auto* grid = modal.findChild<QTableView*>();
        EXPECT_TRUE(grid != nullptr);
        // The query window's model is waited on until it has rows, rather than read at once.
        EXPECT_TRUE(test::WaitUntil([grid] { return grid && grid->model() && grid->model()->rowCount() > 0; }));
        rows = grid && grid->model() ? grid->model()->rowCount() : -1;
        // Closing the window ends its modal loop so that ViewResult returns.
        modal.close();
    });
    page.Wizard().Configuration().ViewResult(&page.Page());
    EXPECT_TRUE(watcher.Acted());
    // Three rows, the ones orders already held, so reaching the summary page loaded nothing.
    EXPECT_EQ(rows, 3);
}

}  // namespace

/*
 * Drives the create-table dialog through its named controls, as a user would, against a SQLite
 * test database whose table "orders" holds three rows. The fixture wires a recording executor into
 * the table creator before the dialog is shown, so every script that OK runs is kept and can be
 * compared with the "View SQL" text. Each test loads a TCreateTableDesign with SetDesign and
 * presses OK through PressOk. It then reads back the message box text, the result window's message
 * and SQL, and the database catalogue. Other tests cover the data-type mode combo, row insert and
 * delete, and the view-only structure dialog opened by ShowTableStruct.
 */
#include "schema/DBDictionary.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorRegistry.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/CreateTableDesign.h"
#include "ui/CreateTableDlg.h"
#include "ui/CreateTableDriver.h"
#include "ui/CreateTableStarts.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SqlTestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// The create-table dialog over a SQLite file holding the table "orders".
class CreateTableDlgTest : public ::testing::Test {
protected:
    // Declared first so that it is built before, and destroyed after, the executor and dialog that
    // use its factory.
    test::TSqlTestDatabase db;
    std::unique_ptr<TTableCreator> creator = CreateTableCreator(S("SQLite"));
    // Wraps the database's own script executor. It reaches the creator only in SetUp, so every OK
    // press in a test goes through it.
    test::TRecordingExecutor executor{db.Factory().ScriptExecutor()};
    // Built from *creator, which is why creator is declared, and so constructed, above it.
    TCreateTableDlg dialog{*creator, S("SQLite")};

    void SetUp() override
    {
        // Must happen before any OK press so that created tables pass through the recording
        // executor. Showing the dialog gives the isVisible checks meaning.
        creator->SetExecutor(executor);
        dialog.show();
    }

    // Each call starts a fresh design bound to the fixture's creator.
    TCreateTableDesign NewDesign() const { return TCreateTableDesign(*creator); }
    QTableWidget& Grid(const char* name) { return FindControl<QTableWidget>(dialog, S(name)); }

    QString TypeShown(int row)
    {
        // The data-type column holds a combo box as its cell widget rather than item text, so the
        // shown type is read from that combo.
        return qobject_cast<QComboBox*>(Grid("grdColumns").cellWidget(row, colDataType))->currentText();
    }

    // Dereferences the item, so that row and column must exist in the columns grid.
    QTableWidgetItem& Cell(int row, int column) { return *Grid("grdColumns").item(row, column); }
};

TEST_F(CreateTableDlgTest, EachCheckStopsOKWithItsMessageInTurnUntilTheTableIsCreated)
{
    // Every step repairs the problem just reported, so the next check in
    // order speaks; the design starts with all of them.
    TCreateTableDesign design = NewDesign();
    // Three index rows carry faults for later steps: row 1 has no name and no columns, and the
    // name "ix" repeats in rows 2 and 3.
    design.Indexes = {{S(""), S(""), false}, {S("ix"), S("name"), false}, {S("ix"), S("name,data"), true}};
    // The first large-object type the creator lists. The primary-key check is expected to name it
    // in its refusal.
    const QString lobType = creator->LobTypes().first();
    // One expected refusal: the message box text, the cell the dialog should move to, and the
    // change that clears this fault so the next check speaks.
    struct Step {
        QString message;
        const char* grid;  // where the offending cell is; empty for the table name
        // Zero-based row and column expected to be current in that grid. Both are -1 for
        // table-name steps, where no grid is checked.
        int row;
        int column;
        std::function<void()> repair;
    };
    // Order matters: each repair leaves exactly the faults listed below it, so the dialog reports
    // table name, then columns, then indexes. Messages count rows from 1, so "Row: 1" is grid row
    // 0 and "row 3" is grid row 2.
    const Step steps[] = {
        {S("Please input Table Name"), "", -1, -1, [&] { design.TableName = S("a;b"); }},
        {S("Table Name can not contain char \" ;  \"."), "", -1, -1, [&] { design.TableName = S("items"); }},
        {S("No Field, Please add"), "", -1, -1,
         [&] {
             // Row 1 has neither name nor type, and row 3 repeats row 2's name "id", so each later
             // column check finds something.
             design.Columns = {{S(""), S(""), S(""), false, false, false},
                               {S("id"), S("integer"), S(""), true, true, false},
                               {S("id"), S("varchar(20)"), S("none"), false, false, false}};
         }},
        {S("Please input Field Name, Row: 1"), "grdColumns", 0, colFieldName, [&] { design.Columns[0].Name = S("x;y"); }},
        {S("Field Name can not contain char \" ;  \". Row: 1"), "grdColumns", 0, colFieldName,
         [&] { design.Columns[0].Name = S("data"); }},
        {S("Please select Data Type, Row: 1"), "grdColumns", 0, colDataType,
         [&] {
             // Giving row 1 a large-object type and a primary key together sets off the check that
             // a key may not have such a type.
             design.Columns[0].DataType = lobType;
             design.Columns[0].PrimaryKey = true;
         }},
        {S("can not set primary key to data type ") + lobType, "grdColumns", 0, colPrimaryKey,
         [&] { design.Columns[0].PrimaryKey = false; }},
        {S("Duplicate column name \"id\" at row 2 and row 3"), "grdColumns", 2, colFieldName,
         [&] { design.Columns[2].Name = S("name"); }},
        {S("Please input Index Name, Row: 1"), "grdIndexes", 0, colIndexName, [&] { design.Indexes[0].Name = S("i;x"); }},
        {S("Index Name can not contain char \" ;  \". Row: 1"), "grdIndexes", 0, colIndexName,
         [&] { design.Indexes[0].Name = S("ix_data"); }},
        {S("Please input Columns, Row: 1"), "grdIndexes", 0, colIndexColumns,
         [&] { design.Indexes[0].Columns = S("data"); }},
        {S("Duplicate index name \"ix\" at row 2 and row 3"), "grdIndexes", 2, colIndexName,
         [&] { design.Indexes[2].Name = S("ix_pair"); }},
    };
    // The design is reloaded on every pass so the dialog sees the latest repair; the dialog itself
    // is never edited by hand here.
    for (const Step& step : steps) {
        dialog.SetDesign(design);
        // PressOk returns the text of whatever window OK opened. Here it must be a message box,
        // not the result window.
        EXPECT_EQ(test::PressOk(dialog).Box, step.message);
        // A refused OK leaves the dialog open.
        EXPECT_TRUE(dialog.isVisible()) << step.message.toStdString();
        // An empty grid name marks a table-name step, where only the message is checked.
        if (*step.grid) {
            QTableWidget& grid = Grid(step.grid);
            // The grid's tab page must be brought to the front so the offending cell can be seen.
            EXPECT_EQ(FindControl<QTabWidget>(dialog, S("pnlDesign")).currentWidget(), grid.parentWidget());
            EXPECT_EQ(grid.currentRow(), step.row) << step.message.toStdString();
            EXPECT_EQ(grid.currentColumn(), step.column) << step.message.toStdString();
        }
        // For the large-object key step, the dialog is expected to clear the primary-key tick as
        // well as report the fault.
        if (step.column == colPrimaryKey) {
            EXPECT_EQ(Cell(step.row, colPrimaryKey).checkState(), Qt::Unchecked);
        }
        step.repair();
    }
    // No step reached the database: every refusal happened before any script ran.
    EXPECT_TRUE(executor.Scripts.isEmpty());

    // With every fault repaired, OK now creates the table.
    dialog.SetDesign(design);
    // Read before OK, because a successful OK hides the dialog.
    const QString shown = test::ViewSql(dialog);
    const test::TOkAnswer answer = test::PressOk(dialog);
    EXPECT_EQ(answer.Box, QString());
    EXPECT_EQ(answer.Message, S("Table created."));
    EXPECT_EQ(answer.Sql, shown);
    // The four recorded scripts, joined with CRLF and followed by one more CRLF, must equal the
    // shown SQL character for character.
    EXPECT_EQ(executor.Scripts.join(S("\r\n")) + S("\r\n"), shown);
    EXPECT_EQ(executor.Scripts.size(), 4);
    EXPECT_TRUE(dialog.Created());
    EXPECT_FALSE(dialog.isVisible());

    // The result is read back from the catalogue rather than taken from the dialog's message.
    const std::unique_ptr<TTableInfo> made = db.Factory().Dictionary().GetTableInfo(QString(), S("items"));
    EXPECT_EQ(made->FieldNames, (QStringList{S("data"), S("id"), S("name")}));
    EXPECT_EQ(made->PrimaryKeys.Value(S("id")), S("-1"));
    EXPECT_TRUE(made->FieldTypes.Value(S("name")).startsWith(S("varchar"))) << made->FieldTypes.Value(S("name")).toStdString();
    // Created index names get the table name appended: ix_data becomes ix_data_items, and ix
    // becomes ix_items.
    EXPECT_EQ(made->Indexes.Value(S("ix_data_items")), S("data"));
    EXPECT_EQ(made->Indexes.Value(S("ix_items")), S("name"));
    EXPECT_EQ(made->Indexes.Value(S("ix_pair_items")), S("name,data"));
    // Only the pair index was marked unique in the design, through its third member.
    EXPECT_EQ(made->Uniqueness.Value(S("ix_pair_items")), S("UNIQUE"));
}

TEST_F(CreateTableDlgTest, AFailedCreateSaysSoAndKeepsTheDialogOpen)
{
    TCreateTableDesign design = NewDesign();
    // orders already exists in the test database, so the create statement itself fails.
    design.TableName = S("orders");
    design.LoadFromFields(TNameValueList::FromLines({S("id=integer")}));
    dialog.SetDesign(design);
    const test::TOkAnswer answer = test::PressOk(dialog);
    // The result window, not a message box, reports the failure, with the database's error text
    // after the first line.
    EXPECT_TRUE(answer.Message.startsWith(S("Table create failed.\n"))) << answer.Message.toStdString();
    EXPECT_TRUE(answer.Message.contains(S("already exists"))) << answer.Message.toStdString();
    // The failed statement shown equals what View SQL shows.
    EXPECT_EQ(answer.Sql, test::ViewSql(dialog));
    EXPECT_FALSE(dialog.Created());
    EXPECT_TRUE(dialog.isVisible());
    // The existing table keeps its three rows.
    EXPECT_EQ(db.Scalar(S("select count(*) from orders")), S("3"));
}

TEST_F(CreateTableDlgTest, ANameWithQuotesAndSemicolonsIsOneQuotedTableName)
{
    TCreateTableDesign design = NewDesign();
    // A name with a quote and semicolons. It must be refused by the name check and, when only
    // rendered, stay inside one quoted identifier.
    design.TableName = S("x\"; drop table orders; --");
    design.LoadFromFields(TNameValueList::FromLines({S("id=integer")}));
    dialog.SetDesign(design);
    // The name check refuses it before anything runs.
    EXPECT_TRUE(test::PressOk(dialog).Box.startsWith(S("Table Name can not contain char")));
    // Nothing reached the executor.
    EXPECT_TRUE(executor.Scripts.isEmpty());
    EXPECT_EQ(db.Scalar(S("select count(*) from orders")), S("3"));
    // The statement shown for it still names a single table.
    EXPECT_TRUE(test::ViewSql(dialog).startsWith(S("create table \"x\"\"; drop table orders; --\" (")));
}

TEST_F(CreateTableDlgTest, SourceFieldsGetDistinctNamesAndTheFieldTypeModeSetsAndRestoresTypes)
{
    TCreateTableDesign design = NewDesign();
    // The expected edit text shows how SetTableName cleans the name: blanks become underscores and
    // the parentheses are dropped.
    design.SetTableName(S("order items (2024)"));
    // Lines of name=type. "a b" and "a;b" both clean to "a_b", so the second gets the suffix _001,
    // and "note" has no type.
    design.LoadFromFields(TNameValueList::FromLines({S("a b=integer"), S("a;b=real"), S("note=")}));
    dialog.SetDesign(design);
    EXPECT_EQ(FindControl<QLineEdit>(dialog, S("edtTableName")).text(), S("order_items_2024"));
    const TCreateTableDesign shown = dialog.Design();
    ASSERT_EQ(shown.Columns.size(), 3U);
    EXPECT_EQ(shown.Columns[0].Name, S("a_b"));
    EXPECT_EQ(shown.Columns[1].Name, S("a_b_001"));
    // An empty source type falls back to the creator's default type.
    EXPECT_EQ(shown.Columns[2].DataType, creator->DefaultType());

    QComboBox& mode = FindControl<QComboBox>(dialog, S("cbbFieldType"));
    EXPECT_EQ(mode.itemText(0), S("Auto Detect"));
    // The last text type the creator lists, applied to every column at once.
    const QString wholeTable = creator->TextTypes().last();
    mode.setCurrentText(wholeTable);
    // setCurrentText does not send textActivated, which Qt sends only for a user's pick, so the
    // test sends it to run the dialog's handler.
    Q_EMIT mode.textActivated(wholeTable);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(TypeShown(row), wholeTable) << row;
    // Switching back to Auto Detect restores each field's detected type instead of keeping the
    // whole-table type.
    mode.setCurrentText(S("Auto Detect"));
    Q_EMIT mode.textActivated(S("Auto Detect"));
    EXPECT_EQ(TypeShown(0), S("integer"));
    EXPECT_EQ(TypeShown(1), S("real"));
    EXPECT_EQ(TypeShown(2), creator->DefaultType());
}

TEST_F(CreateTableDlgTest, UncheckingNotNullRemovesTheKeyAndInsertAndDeleteFollowTheSelection)
{
    TCreateTableDesign design = NewDesign();
    design.TableName = S("t");
    design.Columns = {{S("id"), S("integer"), S(""), true, true, true}};
    dialog.SetDesign(design);
    // Unticking not-null is expected to clear the primary-key and auto-increment ticks of the same
    // row too.
    Cell(0, colNotNull).setCheckState(Qt::Unchecked);
    EXPECT_EQ(Cell(0, colPrimaryKey).checkState(), Qt::Unchecked);
    EXPECT_EQ(Cell(0, colAutoIncrement).checkState(), Qt::Unchecked);

    QTableWidget& grid = Grid("grdColumns");
    grid.setCurrentCell(0, colFieldName);
    // Insert adds a blank row after the current one and moves the cursor onto it.
    FindControl<QToolButton>(dialog, S("btnInsertColumn")).click();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(Cell(1, colFieldName).text(), QString());
    // With no selection, Delete is expected to refuse with a message and remove nothing.
    grid.clearSelection();
    QString said;
    {
        // The watcher lives only for this block, so it handles just the box this click opens.
        const test::TModalWatcher box([&](QWidget& modal) { said = test::TakeMessageBoxText(modal); });
        FindControl<QToolButton>(dialog, S("btnDeleteColumn")).click();
    }
    EXPECT_EQ(said, S("Please select the COLUMN you want to delete."));
    EXPECT_EQ(grid.rowCount(), 2);
    // Deleting row 0 leaves the blank inserted row, which is now at index 0.
    grid.setCurrentCell(0, colFieldName);
    FindControl<QToolButton>(dialog, S("btnDeleteColumn")).click();
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(Cell(0, colFieldName).text(), QString());
}

TEST_F(CreateTableDlgTest, TheStructOfATableIsShownViewOnlyAndOKOnlyCloses)
{
    // Gives orders a unique index to show, and adds a table whose name starts with a blank for the
    // second half.
    db.Execute(S("create unique index ux_name on orders (name)"));
    db.Execute(S("create table \" odd\" (x integer)"));
    QStringList columns;
    QString indexColumns;
    bool buttonsHidden = false;
    // ShowTableStruct runs the dialog modally, so every check on it happens inside this callback
    // while it is open.
    const test::TModalWatcher watcher([&](QWidget& modal) {
        auto* shown = dynamic_cast<TCreateTableDlg*>(&modal);
        EXPECT_NE(shown, nullptr);
        if (!shown)
            return;
        for (const TDesignColumn& column : shown->Design().Columns)
            columns << column.Name;
        for (const TDesignIndex& index : shown->Design().Indexes)
            indexColumns += index.Name + S("=") + index.Columns + (index.Unique ? S(" unique") : S(""));
        buttonsHidden = !FindControl<QToolButton>(*shown, S("btnInsertColumn")).isVisible()
                        && !FindControl<QToolButton>(*shown, S("btnDeleteIndex")).isVisible();
        // In view-only mode OK only closes the dialog and creates nothing.
        FindControl<QPushButton>(*shown, S("btnOK")).click();
        EXPECT_FALSE(shown->isVisible());
        EXPECT_FALSE(shown->Created());
    });
    ShowTableStruct(nullptr, db.Factory(), QString(), S("orders"));
    EXPECT_TRUE(watcher.Acted());
    // The columns of orders in table order.
    EXPECT_EQ(columns, (QStringList{S("id"), S("name"), S("qty")}));
    EXPECT_EQ(indexColumns, S("ux_name=name unique"));
    EXPECT_TRUE(buttonsHidden);
    // Viewing the structure changed no data.
    EXPECT_EQ(db.Scalar(S("select count(*) from orders")), S("3"));

    // A name the catalogue spells with a leading blank is that table, not "odd".
    QStringList oddColumns;
    const test::TModalWatcher odd([&](QWidget& modal) {
        if (auto* shown = dynamic_cast<TCreateTableDlg*>(&modal)) {
            for (const TDesignColumn& column : shown->Design().Columns)
                oddColumns << column.Name;
            shown->accept();
        }
    });
    // The name is passed with its leading blank, and the columns must be those of that table.
    ShowTableStruct(nullptr, db.Factory(), QString(), S(" odd"));
    EXPECT_EQ(oddColumns, QStringList{S("x")});
}

}  // namespace

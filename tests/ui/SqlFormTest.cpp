/*
 * Tests the SQL query form against a SQLite test database whose orders table holds 2500 rows. The
 * tests cover running statements, selections and scripts, variable substitution, progress and
 * errors in the information memo, the result grid's incremental fetching, copy and paste, editing
 * and posting, and saving and loading SQL files. Runs are asynchronous: Run returns while
 * IsRunning is still true, so the tests poll with WaitUntil before they look at the grid, the memo
 * or the status bar. Controls are looked up by object name, and any modal box is answered by a
 * TModalWatcher created before the action that opens it.
 */
#include "access/DbQuery.h"
#include "access/sqlite/SqliteConnection.h"
#include "foundation/Exceptions.h"
#include "foundation/UserRegistry.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/PanDBGrid.h"
#include "ui/QsciHeaders.h"
#include "ui/SqlForm.h"
#include "ui/SqlMruList.h"
#include "ui/SqlTestDatabase.h"
#include "ui/TextViewForm.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

class SqlFormTest : public ::testing::Test {
protected:
    // The tests rely on 2500 rows in orders, which is why progress appears at 1000 and 2000 and
    // counts come out as "2500".
    test::TSqlTestDatabase db{2500};
    TSqlForm form;

    void SetUp() override
    {
        // The connection is set before show, so the form is already connected when it first
        // appears.
        form.SetConnection(db.Factory());
        form.show();
    }

    template <typename T>
    T& Control(const char* name)
    {
        // The template type picks the widget class that FindControl returns for the given object
        // name.
        return FindControl<T>(form, S(name));
    }

    QsciScintilla& Editor() { return Control<QsciScintilla>("memSql"); }
    QTextEdit& Info() { return Control<QTextEdit>("memInfo"); }
    TPanDBGrid& Grid() { return Control<TPanDBGrid>("grdResult"); }
    QString Status() { return Control<QStatusBar>("stbStatus").currentMessage(); }
    // isVisibleTo(&form) checks visibility relative to the form, so it reports whether the form
    // shows its grid, whatever the state of the window itself.
    bool ShowsResult() { return Grid().isVisibleTo(&form); }

    // Shortcuts reach the window only while it is active and focused.
    void PressInEditor(Qt::Key key)
    {
        form.activateWindow();
        // A failed ASSERT in a void helper leaves only the helper, but the fatal failure is still
        // recorded for the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        Editor().setFocus();
        QTest::keyClick(&Editor(), key);
        // The key may start a run, so the helper waits until it has ended.
        ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    }

    void RunAndWait(const QString& sql)
    {
        form.SetSql(sql);
        form.Run();
        ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    }

    // The colour of the first line of the information memo holding `text`.
    QColor InfoColor(const QString& text)
    {
        // Walks the memo line by line in document order and returns the colour from the first line
        // containing the text.
        for (QTextBlock block = Info().document()->begin(); block.isValid(); block = block.next())
            if (block.text().contains(text))
                return block.charFormat().foreground().color();
        // When no line matches, the helper records a failure and returns an invalid colour, which
        // never equals an expected one.
        ADD_FAILURE() << "no line with " << text.toStdString() << " in " << Info().toPlainText().toStdString();
        return {};
    }
};

TEST_F(SqlFormTest, ADefinedNameIsReplacedWithoutAsking)
{
    // An unexpected "Set Value" box would be cancelled and noticed.
    test::TModalWatcher watcher([](QWidget& modal) { test::TakeMessageBoxText(modal); });
    // The DEFINE line binds tab, so &&tab becomes orders and the select returns ids 1 and 2.
    RunAndWait(S("DEFINE tab = orders\nselect * from &&tab where id <= 2"));
    EXPECT_FALSE(watcher.Acted());
    ASSERT_TRUE(ShowsResult()) << Info().toPlainText().toStdString();
    EXPECT_EQ(Grid().model()->rowCount(), 2);
    // The status holds several parts separated by two spaces, and the first part is the record
    // count.
    EXPECT_EQ(Status().section(S("  "), 0, 0), S("2 record(s)"));
}

TEST_F(SqlFormTest, AnUnknownVariableIsAskedWithSetValue)
{
    QString caption, label;
    test::TModalWatcher watcher([&](QWidget& modal) {
        auto& box = dynamic_cast<QInputDialog&>(modal);
        caption = box.windowTitle();
        label = box.labelText();
        box.setTextValue(S("7"));
        box.accept();
    });
    // wanted has no DEFINE, so the form asks for it; the answer 7 turns the filter into id = 7,
    // which returns the single row named "order 7".
    RunAndWait(S("select name from orders where id = &&wanted"));
    EXPECT_EQ(caption, S("Set Value"));
    EXPECT_EQ(label, S("Enter value for \"wanted\""));
    ASSERT_EQ(Grid().model()->rowCount(), 1);
    EXPECT_EQ(Grid().model()->index(0, 0).data().toString(), S("order 7"));
}

TEST_F(SqlFormTest, ASelectionRunsAlone)
{
    form.SetSql(S("update orders set qty = 5;\nselect count(*) from orders where qty = 0"));
    Editor().setSelection(1, 0, 1, Editor().text(1).size());
    PressInEditor(Qt::Key_F8);
    ASSERT_TRUE(ShowsResult()) << Info().toPlainText().toStdString();
    EXPECT_EQ(Grid().model()->index(0, 0).data().toString(), S("2500"));
    EXPECT_EQ(db.Scalar(S("select sum(qty) from orders")), S("0"));
}

TEST_F(SqlFormTest, F5RunsToo)
{
    form.SetSql(S("update orders set qty = 3 where id = 1"));
    // F5 runs the whole editor text, and the update touches one row.
    PressInEditor(Qt::Key_F5);
    EXPECT_EQ(Info().toPlainText(), S("1 Affected"));
}

TEST_F(SqlFormTest, AScriptShowsItsProgressAtEachThousandAndItsTotal)
{
    QStringList statements;
    for (int id = 1; id <= 2500; ++id)
        statements.append(S("update orders set qty = 1 where id = %1;").arg(id));
    QStringList shown;
    // textChanged fires on every memo update, so recording each distinct first line captures the
    // progress messages in order without duplicates.
    QObject::connect(&Info(), &QTextEdit::textChanged, &form, [&] {
        const QString first = Info().document()->firstBlock().text();
        if (first.startsWith(S("Executing...")) && !shown.contains(first))
            shown.append(first);
    });
    // 2500 one-row updates report progress after 1000 and 2000 affected rows and end with the
    // total of 2500.
    RunAndWait(statements.join(QLatin1Char('\n')));
    EXPECT_EQ(shown, (QStringList{S("Executing..."), S("Executing... 1000 Affected"), S("Executing... 2000 Affected")}));
    EXPECT_EQ(Info().toPlainText(), S("2500 Affected"));
    EXPECT_TRUE(Status().endsWith(S(" seconds. "))) << Status().toStdString();
}

TEST_F(SqlFormTest, AFailingStatementStopsTheScriptInRedAndTheWindowStaysUsable)
{
    // The second statement fails and the third never runs, so only row 1 gets qty 4 and the sum,
    // with every other row at 0, is 4.
    RunAndWait(S("update orders set qty = 4 where id = 1;\nupdate no_such_table set qty = 4;\nupdate orders set qty = 4;"));
    EXPECT_FALSE(ShowsResult());
    // In the same memo the error line is red and the earlier success line is black.
    EXPECT_EQ(InfoColor(S("no such table: no_such_table")), QColor(Qt::red));
    EXPECT_EQ(InfoColor(S("1 Affected")), QColor(Qt::black));
    EXPECT_EQ(db.Scalar(S("select sum(qty) from orders")), S("4"));

    // After the failed script, both a failing select and a good select still run.
    RunAndWait(S("select * from no_such_view"));
    EXPECT_EQ(InfoColor(S("no such table: no_such_view")), QColor(Qt::red));
    RunAndWait(S("select * from orders"));
    EXPECT_TRUE(ShowsResult());
}

TEST_F(SqlFormTest, ASelectThatCannotBeCountedIsShownWithoutCount)
{
    // The trailing line comment makes this a select the form shows without a count, so the status
    // gives only the elapsed time.
    RunAndWait(S("select * from orders where id <= 3 -- the first three"));
    ASSERT_TRUE(ShowsResult()) << Info().toPlainText().toStdString();
    EXPECT_EQ(Grid().model()->rowCount(), 3);
    EXPECT_FALSE(Status().contains(S("record(s)"))) << Status().toStdString();
    EXPECT_TRUE(Status().endsWith(S(" second(s)"))) << Status().toStdString();
}

TEST_F(SqlFormTest, TheGridReadsRowsAsItScrolls)
{
    RunAndWait(S("select * from orders"));
    QAbstractItemModel& model = *Grid().model();
    // At first the grid holds only its first batch: more than none and fewer than 2500.
    const int shownFirst = model.rowCount();
    EXPECT_GT(shownFirst, 0);
    EXPECT_LT(shownFirst, 2500);
    // Fetching through the root index until canFetchMore is false reads the rest, and the last
    // row's first column is id 2500.
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2500);
    EXPECT_EQ(model.index(2499, 0).data().toString(), S("2500"));
}

TEST_F(SqlFormTest, CopyGivesWhatTheLastClickChose)
{
    RunAndWait(S("select id, name from orders where id <= 300 order by id"));
    TPanDBGrid& grid = Grid();
    // Fewer rows than 300 are read here, so copying the column has to fetch the rest itself.
    ASSERT_LT(grid.model()->rowCount(), 300);  // not read yet: Copy of a column reads the rest
    // Row 1, column 1 is the cell holding "order 2".
    grid.setCurrentIndex(grid.model()->index(1, 1));

    struct Case {
        std::function<void()> Click;
        QString Expected;
    };
    QString column = S("name\r\n"), all = S("id\tname\r\n");
    for (int id = 1; id <= 300; ++id) {
        column += S("order %1\r\n").arg(id);
        all += S("%1\torder %1\r\n").arg(id);
    }
    // The four cases click a cell, a row header, a column header and the table's corner button;
    // Copy then gives that cell, that row tab-separated, the whole column with its header, or
    // every row with the header line, each line ending in CRLF.
    const Case cases[] = {
        {[&] { Q_EMIT grid.clicked(grid.currentIndex()); }, S("order 2")},
        {[&] { Q_EMIT grid.verticalHeader()->sectionClicked(1); }, S("2\torder 2")},
        {[&] { Q_EMIT grid.horizontalHeader()->sectionClicked(1); }, column},
        {[&] { grid.findChild<QAbstractButton*>()->click(); }, all},
    };
    for (const Case& c : cases) {
        c.Click();
        // The current cell is set back after every click, so only the kind of the last click
        // decides what Copy takes.
        grid.setCurrentIndex(grid.model()->index(1, 1));
        grid.CopyToClipboard();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Expected);
    }
}

TEST_F(SqlFormTest, ASecondRunIsRefusedWhileTheFirstRuns)
{
    form.SetSql(S("update orders set qty = qty + 1"));
    form.Run();
    ASSERT_TRUE(form.IsRunning());
    // The second Run is refused with a status message, and max(qty) of 1 later proves that the
    // update ran only once.
    form.Run();
    EXPECT_TRUE(Status().contains(S("still run"))) << Status().toStdString();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    EXPECT_EQ(db.Scalar(S("select max(qty) from orders")), S("1"));
}

TEST_F(SqlFormTest, AnotherWindowOnTheSameConnectionWaitsForTheRunToEnd)
{
    TSqlForm other;
    other.SetConnection(db.Factory());
    form.SetSql(S("update orders set qty = qty + 1"));
    form.Run();
    ASSERT_TRUE(form.IsRunning());
    other.SetSql(S("update orders set qty = qty + 10"));
    // The other form on the same connection is refused while the first run lasts; run again
    // afterwards, it adds 10 to the 1 already there, giving 11.
    other.Run();
    EXPECT_FALSE(other.IsRunning());
    EXPECT_TRUE(FindControl<QStatusBar>(other, S("stbStatus")).currentMessage().contains(S("Another query window")));
    ASSERT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
    EXPECT_EQ(db.Scalar(S("select max(qty) from orders")), S("1"));

    other.Run();
    ASSERT_TRUE(test::WaitUntil([&] { return !other.IsRunning(); }));
    EXPECT_EQ(db.Scalar(S("select max(qty) from orders")), S("11"));
}

TEST_F(SqlFormTest, ClosingStopsTheScriptBetweenWholeStatements)
{
    QStringList statements;
    for (int id = 1; id <= 2500; ++id)
        statements.append(S("update orders set qty = 1 where id = %1;").arg(id));
    form.SetSql(statements.join(QLatin1Char('\n')));
    form.Run();
    // Closing while the script runs stops it, and the form no longer reports running once close
    // returns.
    form.close();
    EXPECT_FALSE(form.IsRunning());
    // Whatever ran, ran whole and in order: the updated rows are a prefix.
    const QString updated = db.Scalar(S("select count(*) from orders where qty = 1"));
    // Rows 1 to n with qty 1 give max(id) equal to count; coalesce makes both "0" when nothing
    // ran.
    EXPECT_EQ(db.Scalar(S("select coalesce(max(id), 0) from orders where qty = 1")), updated);
}

TEST_F(SqlFormTest, SavingAnEmptyEditorDoesNothing)
{
    test::TModalWatcher watcher([](QWidget& modal) { test::TakeMessageBoxText(modal); });
    // With an empty editor, saving opens no modal window at all.
    Control<QToolButton>("btnSaveSql").click();
    EXPECT_FALSE(watcher.Acted());
}

TEST_F(SqlFormTest, SavingAndLoadingKeepTheTextAndTheRecentList)
{
    test::TempDir dir;
    const QString file = dir.FilePath(S("report.sql"));
    // The non-ASCII character checks that the text survives the encoding on save and load.
    form.SetSql(S("select 'Ωmega' from orders"));
    QString message;
    test::TModalWatcher watcher([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
    ASSERT_TRUE(form.SaveSqlTo(file));
    EXPECT_EQ(message, S("Sql File \"%1\" Saved").arg(file));
    // The saved path becomes the first entry that a new recent list reads.
    EXPECT_EQ(TSqlMruList().Items().value(0), file);

    TSqlForm other;
    // A second form loads the file and gets back the same text.
    ASSERT_TRUE(other.LoadFile(file));
    EXPECT_EQ(other.Sql(), S("select 'Ωmega' from orders"));
}

TEST_F(SqlFormTest, LoadingAFileThatIsNotTextSaysSo)
{
    test::TempDir dir;
    // The explicit length of 9 (the 6 letters plus 3 control bytes) keeps the embedded zero byte,
    // which a plain C string would end at.
    const QString file = dir.WriteFile(S("data.sql"), QByteArray("select\0\1\2", 9));
    form.SetSql(S("select 1"));
    QString message;
    test::TModalWatcher watcher([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
    EXPECT_FALSE(form.LoadFile(file));
    EXPECT_EQ(message, S("The file \"%1\" is not a text file.").arg(file));
    // A failed load leaves the editor text unchanged.
    EXPECT_EQ(form.Sql(), S("select 1"));
}

TEST_F(SqlFormTest, AWrongDefineLineIsReportedInRed)
{
    // The DEFINE line has no value, so the run ends with the script line number reported in red.
    RunAndWait(S("DEFINE tab\nselect * from &&tab"));
    EXPECT_FALSE(form.IsRunning());
    EXPECT_EQ(InfoColor(S("Line 1 of the script")), QColor(Qt::red));
}

TEST_F(SqlFormTest, PostWritesEditedRowsAndLeavesAFailingRowAndTheRestPending)
{
    // The CHECK constraint makes the qty of -1 fail when posted.
    db.Execute(S("create table stock (id integer primary key, name text, qty integer check (qty >= 0))"));
    db.Execute(S("insert into stock values (1, 'a', 1), (2, 'b', 2), (3, 'c', 3)"));
    RunAndWait(S("select * from stock order by id"));
    ASSERT_TRUE(ShowsResult()) << Info().toPlainText().toStdString();
    QAbstractItemModel& model = *Grid().model();
    // Text containing quote, semicolon and comment marks must come back unchanged as the name,
    // with the table still there.
    const QString risky = S("x'; drop table stock; --");
    ASSERT_TRUE(model.setData(model.index(0, 1), risky));
    // The three edits are row 1's name, row 2's qty of -1 (which fails) and row 3's qty of 30.
    ASSERT_TRUE(model.setData(model.index(1, 2), S("-1")));
    ASSERT_TRUE(model.setData(model.index(2, 2), S("30")));
    // Nothing reaches the database before Post.
    EXPECT_EQ(db.Scalar(S("select group_concat(name || qty, ',') from stock")), S("a1,b2,c3"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), S("-1"));

    Control<QToolButton>("btnPost").click();
    // Row 1 is written, while row 2 fails and row 3 after it stays unwritten, so qty remains 1,2,3
    // and the label counts 2 rows still pending.
    EXPECT_EQ(db.Scalar(S("select name from stock where id = 1")), risky);
    EXPECT_EQ(db.Scalar(S("select group_concat(qty, ',') from stock")), S("1,2,3"));
    EXPECT_EQ(InfoColor(S("CHECK constraint failed")), QColor(Qt::red));
    QLabel& state = Control<QLabel>("lblEditState");
    EXPECT_TRUE(state.text().contains(S("CHECK constraint failed"))) << state.text().toStdString();
    EXPECT_TRUE(state.text().contains(S("2 changed row(s) not posted"))) << state.text().toStdString();
    EXPECT_TRUE(ShowsResult());
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), S("30"));

    // Correcting row 2 and posting again writes both remaining rows, empties the label and
    // disables Post.
    ASSERT_TRUE(model.setData(model.index(1, 2), S("20")));
    Control<QToolButton>("btnPost").click();
    EXPECT_EQ(db.Scalar(S("select group_concat(qty, ',') from stock")), S("1,20,30"));
    EXPECT_FALSE(Control<QToolButton>("btnPost").isEnabled());
    EXPECT_EQ(state.text(), QString());
}

TEST_F(SqlFormTest, CancelDropsPendingEdits)
{
    RunAndWait(S("select * from orders where id <= 3"));
    QAbstractItemModel& model = *Grid().model();
    ASSERT_TRUE(model.setData(model.index(0, 1), S("changed")));
    // Cancel brings back the value stored in the database, and the Post that follows writes
    // nothing.
    Control<QToolButton>("btnCancelEdits").click();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), db.Scalar(S("select name from orders where id = 1")));
    Control<QToolButton>("btnPost").click();
    EXPECT_EQ(db.Scalar(S("select count(*) from orders where name = 'changed'")), S("0"));
}

TEST_F(SqlFormTest, AResultThatCannotBeWrittenBackIsReadOnlyAndSaysWhy)
{
    db.Execute(S("create table notes (body text)"));
    db.Execute(S("insert into notes values ('n')"));
    struct TCase {
        const char* Sql;
        const char* Reason;
    };
    const TCase cases[] = {
        {"select o.id, p.qty from orders o join orders p on p.id = o.id", "joins tables"},
        {"select o.id, p.qty from orders o, orders p where p.id = o.id", "joins tables"},
        {"select id, qty + 1 from orders", "\"qty + 1\" is not a plain column"},
        {"select id, name as qty from orders", "\"name as qty\" is not a plain column"},
        {"select name from orders", "key column \"id\" of table \"orders\" is not in the result"},
        {"select * from notes", "table \"notes\" has no primary key"},
        {"select qty from orders group by qty", "grouped (GROUP)"},
        {"select id from orders union select id from orders", "combines selects (UNION)"},
        {"select * from (select * from orders)", "reads a subquery"},
    };
    // Each result must refuse edits and give its reason after "Read-only: "; the final select,
    // with an alias and reordered columns but the key present, stays editable with an empty label.
    for (const TCase& c : cases) {
        RunAndWait(S(c.Sql));
        ASSERT_TRUE(ShowsResult()) << c.Sql << ": " << Info().toPlainText().toStdString();
        QAbstractItemModel& model = *Grid().model();
        EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable)) << c.Sql;
        EXPECT_FALSE(model.setData(model.index(0, 0), S("9")));
        const QString text = Control<QLabel>("lblEditState").text();
        EXPECT_TRUE(text.startsWith(S("Read-only: ")) && text.contains(S(c.Reason))) << c.Sql << ": " << text.toStdString();
    }
    RunAndWait(S("select qty, id from orders o where id < 5 order by id"));
    ASSERT_TRUE(ShowsResult()) << Info().toPlainText().toStdString();
    EXPECT_TRUE(Grid().model()->flags(Grid().model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(Control<QLabel>("lblEditState").text(), QString());
}

TEST_F(SqlFormTest, PasteTypesTheClipboardIntoTheCurrentCell)
{
    RunAndWait(S("select id, name from orders where id <= 2 order by id"));
    QAbstractItemModel& model = *Grid().model();
    Grid().setCurrentIndex(model.index(1, 1));
    QGuiApplication::clipboard()->setText(S("pasted; 'text'"));
    // Paste sets the current cell as a pending edit, and Post writes it.
    Grid().PasteFromClipboard();
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), S("pasted; 'text'"));
    Control<QToolButton>("btnPost").click();
    EXPECT_EQ(db.Scalar(S("select name from orders where id = 2")), S("pasted; 'text'"));

    // A read-only result takes no paste.
    RunAndWait(S("select id, name || '' from orders where id <= 2 order by id"));
    Grid().setCurrentIndex(Grid().model()->index(1, 1));
    QGuiApplication::clipboard()->setText(S("other"));
    Grid().PasteFromClipboard();
    EXPECT_EQ(Grid().model()->index(1, 1).data().toString(), S("pasted; 'text'"));
}

TEST_F(SqlFormTest, ALongTextOrBytesCellOpensTheTextWindow)
{
    db.Execute(S("update orders set name = 'line one' || char(10) || 'line two' where id = 1"));
    // Row 1 gets a two-line name, and raw is a 3-byte blob literal; clicking either cell opens the
    // text window, showing the text as is and the bytes as spaced hex.
    RunAndWait(S("select id, name, x'00ff10' as raw from orders where id = 1"));
    ASSERT_TRUE(ShowsResult()) << Info().toPlainText().toStdString();
    struct TCase {
        int Column;
        const char* Text;
    };
    for (const TCase c : {TCase{1, "line one\nline two"}, TCase{2, "00 FF 10"}}) {
        const QRect cell = Grid().visualRect(Grid().model()->index(0, c.Column));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, cell.center());
        auto* text = form.findChild<TTextViewForm*>(S("TextViewForm"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->windowTitle(), S("Text"));
        EXPECT_EQ(text->Text(), S(c.Text));
    }
}

TEST_F(SqlFormTest, RunModalShowsTheResultUntilClosed)
{
    int rows = -1;
    bool modal = false;
    test::TModalWatcher watcher([&](QWidget& window) {
        // RunModal shows the form itself as the modal window; the callback waits for the run,
        // reads the row count and closes the form so that RunModal returns.
        modal = &window == &form && form.isModal() && form.isWindow();
        EXPECT_TRUE(test::WaitUntil([&] { return !form.IsRunning(); }));
        // -1 stays when the grid has no model.
        rows = Grid().model() ? Grid().model()->rowCount() : -1;
        window.close();
    });
    form.SetSql(S("select * from orders where id <= 7"));
    form.RunModal();
    EXPECT_TRUE(watcher.Acted());
    EXPECT_TRUE(modal);
    EXPECT_EQ(rows, 7);
}

TEST_F(SqlFormTest, ClosingCancelsTheRunningStatementWhole)
{
    // The recursive query counts up to 200000000, which keeps the second statement running long
    // enough for it to be cancelled mid-way.
    form.SetSql(S("create table started (x integer);\n"
                  "create table big as with recursive s(n) as (select 1 union all select n + 1 from s"
                  " where n < 200000000) select n from s;"));
    form.Run();
    // A separate connection to the same database file sees only what has been committed.
    TSqliteConnection observer;
    observer.Params().Database = db.Factory().Connection().Params().Database;
    observer.Open();
    const auto tableExists = [&observer](const char* name) {
        try {
            const std::unique_ptr<TDbQuery> query = observer.CreateQuery();
            query->SetSQL(S("select count(*) from sqlite_master where name = :name"));
            query->ParamByName(S("name")).SetValue(TDbValue::FromString(S(name)));
            query->Open();
            return query->Value(0).AsInteger() == 1;
        } catch (const Exception&) {
            // The writer holds the file for a moment: ask again.
            return false;
        }
    };
    // The second statement is running once the first is committed.
    ASSERT_TRUE(test::WaitUntil([&] { return tableExists("started"); }));
    // Closing cancels the running statement as a whole, so big never appears although started,
    // committed before it, does.
    form.close();
    EXPECT_FALSE(form.IsRunning());
    EXPECT_FALSE(tableExists("big"));
}

}  // namespace

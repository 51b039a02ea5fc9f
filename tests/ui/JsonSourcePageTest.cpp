/*
 * Drives the JSON source page through its Qt widgets. Each test builds a TJsonPage, which wires
 * the form package, session options and controller the way the wizard does. It then types a file
 * name or restores session options, and waits until the view stops reading before it checks the
 * node tree, preview grid, row label and saved options. TSourcePageMessages collects every message
 * the page shows, so most tests end by asserting exactly which texts appeared. Change
 * notifications are counted through the controller's callback, which separates user choices from
 * silent session restores. One test holds the loader's reading thread with a promise to show that
 * queued refreshes wait and only the newest one is applied.
 */
#include "SourcePageMessages.h"
#include "session/JsonSourceOptions.h"
#include "support/TempDir.h"
#include "ui/ModalWatcher.h"
#include "ui/source/JsonSourceController.h"
#include "ui/source/JsonSourcePackage.h"
#include "ui/source/JsonSourceView.h"
#include "ui/source/QsciJavaScript.h"
#include "ui/wizard/SourcePages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <future>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

// A root object with one member, "data", whose "items" array holds three records. Records 0 and 2
// carry a nested "b.c" and record 1 carries "d", so flattening them gives the columns a, b.c and d
// that later tests expect.
const QByteArray NestedDocument =
    R"({"data": {"items": [{"a": 1, "b": {"c": 2}}, {"a": 3, "d": 4}, {"a": 5, "b": {"c": 6}}]}})";

// Builds a JSON array of count objects numbered from 0. For example, ObjectArray(2) gives [{"n":
// 0}, {"n": 1}], and a count of 0 gives "[]".
QByteArray ObjectArray(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? ", " : "") + QByteArray("{\"n\": ") + QByteArray::number(i) + "}";
    return text + "]";
}

// Orders, one a line: no items, no item array, one item, three items of
// which one has a part.
const QByteArray OrderLines = R"({"order_id": 1, "customer": "Ada", "items": []}
{"order_id": 2, "customer": "Alan"}
{"order_id": 3, "customer": "Grace", "items": [{"sku": "A", "qty": 1}]}
{"order_id": 4, "customer": "Edsger", "items": [{"sku": "B", "qty": 2}, {"sku": "C", "qty": 3, "parts": [{"part": "p1"}]}, {"sku": "D", "qty": 4}]}
)";

// The JSON file page with its controller, as the wizard puts it together.
class TJsonPage {
public:
    // The change callback is installed after Init, so anything Init triggers is not counted in
    // Changes and tests start from zero.
    explicit TJsonPage(const QString& setType = QStringLiteral("SetType1To1"))
    {
        Package.SetSetType(setType);
        Package.BindToForm(Dlg);
        Controller.SetOptions(Options);
        Controller.Init(Package);
        Controller.SetOnChange([this](QObject*) { ++Changes; });
    }
    TJsonSourceView& View() { return Controller.JsonView(); }
    QTreeView& Tree() { return *Package.tvNodes; }
    // Types the file name, as the user does, and waits for its reading.
    bool Type(const QString& fileName)
    {
        // Setting the text is what starts the read. Results are only checked after Settle reports
        // that reading has finished.
        Package.edtDataFile->setText(fileName);
        return Settle();
    }
    bool Settle()
    {
        // Returns WaitUntil's result, which is false when the view is still reading after the
        // wait; callers make that a fatal assertion.
        return test::WaitUntil([this] { return !View().IsReading(); });
    }
    // The view's own value node path can differ from the tree's current node. When a saved node is
    // missing, this keeps the saved path while the tree stops at the deepest node that exists.
    QString Selected() { return View().ValueNodePath(); }
    QString SelectedInTree()
    {
        // Asks the tree model for the path of the current index, so tests can compare the tree's
        // selection with the view's.
        return static_cast<TJsonTreeModel*>(Tree().model())->PathOf(Tree().currentIndex());
    }
    // An invalid parent lists the top-level rows, which is how tests check that a single "[]" or
    // "{}" root is shown.
    QStringList Texts(const QModelIndex& parent)
    {
        QStringList texts;
        for (int row = 0; row < Tree().model()->rowCount(parent); ++row)
            texts.append(Tree().model()->index(row, 0, parent).data().toString());
        return texts;
    }
    QModelIndex Root() { return Tree().model()->index(0, 0); }
    // The child with that text, after expanding the parent as the user does.
    QModelIndex Child(const QModelIndex& parent, const QString& text)
    {
        // The parent is expanded before its rows are counted, following the user's path. An
        // invalid index comes back when no child has the text, so callers assert isValid.
        Tree().expand(parent);
        for (int row = 0; row < Tree().model()->rowCount(parent); ++row) {
            if (Tree().model()->index(row, 0, parent).data().toString() == text)
                return Tree().model()->index(row, 0, parent);
        }
        return {};
    }
    // Column 0 is the row-number column, whose header is empty. That is why expected header lists
    // begin with "".
    QStringList GridHeaders()
    {
        QStringList headers;
        for (int column = 0; column < Package.grdSheet->model()->columnCount(); ++column)
            headers.append(Package.grdSheet->model()->headerData(column, Qt::Horizontal).toString());
        return headers;
    }
    // A grid row's cells without the row number.
    QStringList GridRow(int row)
    {
        QStringList cells;
        // Starts at column 1 to skip the row number.
        for (int column = 1; column < Package.grdSheet->model()->columnCount(); ++column)
            cells.append(Package.grdSheet->model()->index(row, column).data().toString());
        return cells;
    }

    // Declared first: the controls outlive the controller that uses them.
    TOpenJsonDlg Dlg;
    TJsonSourceUIPackage Package;
    TJsonSourceOptions Options;
    TJsonSourceController Controller;
    // Counts callback calls. Tests compare it against a value taken before an action, so only the
    // increase matters.
    int Changes = 0;
};

// Line-delimited objects, concatenated multi-line objects and a plain array must all show as one
// "[]" root with one "{}" per record. The root and its first record are expanded, and the root is
// selected.
TEST(JsonSourcePageTest, ShowsEachLayoutAsRecordsUnderTheRoot)
{
    const test::TempDir dir;
    const struct {
        const char* name;
        QByteArray text;
        int records;
    } cases[] = {
        {"lines.json", "{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n", 3},
        {"objects.json", "{\n  \"a\": 1\n}\n{\n  \"a\": 2\n}\n", 2},
        {"array.json", ObjectArray(4), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TSourcePageMessages messages;
        TJsonPage page;
        ASSERT_TRUE(page.Type(dir.WriteFile(QString::fromLatin1(c.name), c.text)));
        EXPECT_EQ(page.Texts({}), QStringList{"[]"});
        EXPECT_EQ(page.Texts(page.Root()), QStringList(c.records, QStringLiteral("{}")));
        EXPECT_TRUE(page.Tree().isExpanded(page.Root()));
        EXPECT_TRUE(page.Tree().isExpanded(page.Tree().model()->index(0, 0, page.Root())));
        EXPECT_EQ(page.SelectedInTree(), "[]");
        EXPECT_EQ(page.Selected(), "[]");
        EXPECT_EQ(page.Package.lblRows->text(), QString::number(c.records) + " Rows");
        EXPECT_EQ(page.Package.grdSheet->model()->rowCount(), c.records);
        // The lines case ends in a newline, and the shown content is expected without it.
        EXPECT_EQ(page.Package.edtFileContent->text(), QString::fromLatin1(c.text).trimmed());
        // Typing a file name that loads counts as a user change, so the callback fires at least
        // once.
        EXPECT_GT(page.Changes, 0);
        EXPECT_EQ(messages.Texts(), QStringList());
    }
}

// With 25 records, the preview grid holds only 10 rows, yet the label still counts all 25 once
// counting finishes.
TEST(JsonSourcePageTest, RowsPastTheShownOnesAreCountedAfterTheGridShows)
{
    const test::TempDir dir;
    QByteArray lines;
    for (int i = 0; i < 25; ++i)
        lines += "{\"a\":" + QByteArray::number(i) + "}\n";
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"lines.json", lines},
        {"array.json", ObjectArray(25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TSourcePageMessages messages;
        TJsonPage page;
        ASSERT_TRUE(page.Type(dir.WriteFile(QString::fromLatin1(c.name), c.text)));
        EXPECT_EQ(page.Package.grdSheet->model()->rowCount(), 10);
        EXPECT_EQ(page.Package.lblRows->text(), "25 Rows");
        EXPECT_EQ(messages.Texts(), QStringList());
    }
}

// Paths read as "{}" for the root object, "|name" for a member step and "^n" for an element index.
// Picking the third record under items therefore gives "{}|data|items^2".
TEST(JsonSourcePageTest, SavesTheNestedNodeTheUserSelects)
{
    const test::TempDir dir;
    const QString file = dir.WriteFile("doc.json", NestedDocument);
    const test::TSourcePageMessages messages;
    TJsonPage page;
    ASSERT_TRUE(page.Type(file));
    // A document whose root has one member starts on that member.
    EXPECT_EQ(page.Selected(), "{}|data");
    const QModelIndex data = page.Tree().model()->index(0, 0, page.Root());
    page.Tree().expand(data);
    const QModelIndex items = page.Tree().model()->index(0, 0, data);
    page.Tree().expand(items);
    ASSERT_EQ(page.Texts(items), QStringList(3, QStringLiteral("{}")));
    page.Tree().setCurrentIndex(page.Tree().model()->index(2, 0, items));
    ASSERT_TRUE(page.Settle());
    EXPECT_EQ(page.Selected(), "{}|data|items^2");
    // The label shows only the last step of the path. One record is selected, so there is one row.
    EXPECT_EQ(page.Package.lblValueNode->text(), "items^2");
    EXPECT_EQ(page.Package.lblRows->text(), "1 Rows");

    page.Controller.SaveSessionOptions();
    EXPECT_EQ(page.Options.SourceFile, file);
    EXPECT_EQ(page.Options.DataItem, "{}|data|items^2");
    // The sublevel was never changed, so the saved value is the page's starting level of 1.
    EXPECT_EQ(page.Options.Sublevel, 1);
    EXPECT_EQ(messages.Texts(), QStringList());
}

// Restoring sets the file, node and sublevel from the options without notifying listeners, so
// Changes stays at 0.
TEST(JsonSourcePageTest, RestoringASessionSelectsItsValueNode)
{
    const test::TempDir dir;
    TJsonPage page;
    page.Options.SourceFile = dir.WriteFile("doc.json", NestedDocument);
    page.Options.DataItem = QStringLiteral("{}|data|items");
    page.Options.Sublevel = 2;
    const test::TSourcePageMessages messages;
    page.Controller.LoadSessionOptions();
    ASSERT_TRUE(page.Settle());
    EXPECT_EQ(page.SelectedInTree(), "{}|data|items");
    EXPECT_EQ(page.Selected(), "{}|data|items");
    EXPECT_EQ(page.Package.cbbSubLevel->currentText(), "2");
    QStringList headers;
    for (int column = 0; column < page.Package.grdSheet->model()->columnCount(); ++column)
        headers.append(page.Package.grdSheet->model()->headerData(column, Qt::Horizontal).toString());
    // Headers are the union over all three records, with nested members joined by a dot: "b.c"
    // comes from {"b": {"c": 2}}.
    EXPECT_EQ(headers, (QStringList{"", "a", "b.c", "d"}));
    EXPECT_EQ(page.Package.lblRows->text(), "3 Rows");
    EXPECT_EQ(page.Changes, 0);
    EXPECT_EQ(messages.Texts(), QStringList());
}

// Order 3 is tree row 2 and the first record with an item. Under its "items" node the tree offers
// both the single "{}" and an "every record's items" node covering all records.
TEST(JsonSourcePageTest, ChoosingEveryRecordsItemsShowsOneRowPerItemWithItsOrder)
{
    const test::TempDir dir;
    const QString file = dir.WriteFile("orders.json", OrderLines);
    const test::TSourcePageMessages messages;
    TJsonPage page;
    ASSERT_TRUE(page.Type(file));
    const QModelIndex items = page.Child(page.Tree().model()->index(2, 0, page.Root()), "items");
    ASSERT_TRUE(items.isValid());
    const QModelIndex every = page.Child(items, "every record's items");
    ASSERT_TRUE(every.isValid());
    ASSERT_TRUE(page.Settle());
    const int changes = page.Changes;
    page.Tree().setCurrentIndex(every);
    ASSERT_TRUE(page.Settle());
    // "*" in place of a record index stands for every record. Rows are the items of all orders: 0
    // + 0 + 1 + 3 gives 4.
    EXPECT_EQ(page.Selected(), "[]^*|items");
    EXPECT_EQ(page.Changes, changes + 1);
    EXPECT_EQ(page.Package.lblValueNode->text(), "items");
    EXPECT_EQ(page.Package.lblRows->text(), "4 Rows");
    // Columns from the enclosing record get one "^" per level up, followed by the item's own
    // columns. "parts" is empty for items without it, as in rows 0 and 3.
    EXPECT_EQ(page.GridHeaders(), (QStringList{"", "^order_id", "^customer", "sku", "qty", "parts"}));
    EXPECT_EQ(page.GridRow(0), (QStringList{"3", "Grace", "A", "1", ""}));
    EXPECT_EQ(page.GridRow(3), (QStringList{"4", "Edsger", "D", "4", ""}));

    // Today's choice of one record's item stays beside it.
    page.Tree().setCurrentIndex(page.Child(items, "{}"));
    ASSERT_TRUE(page.Settle());
    // Choosing the concrete item gives record index 2 (order 3) and item 0, in place of the
    // wildcard.
    EXPECT_EQ(page.Selected(), "[]^2|items^0");
    EXPECT_EQ(page.Package.lblRows->text(), "1 Rows");

    page.Tree().setCurrentIndex(every);
    ASSERT_TRUE(page.Settle());
    page.Controller.SaveSessionOptions();
    EXPECT_EQ(page.Options.DataItem, "[]^*|items");
    EXPECT_EQ(messages.Texts(), QStringList());
}

// Restoring wildcard paths must select the matching "every record's …" node and rebuild the same
// grid. This holds for both a line file and an object wrapping the same records.
TEST(JsonSourcePageTest, RestoringAPathThroughEveryRecordSelectsItsNode)
{
    const test::TempDir dir;
    const QString lines = dir.WriteFile("orders.json", OrderLines);
    // Trimming first drops the final newline, so the split yields no empty last record and the
    // joined array has no trailing comma.
    const QByteArray records = OrderLines.trimmed().split('\n').join(',');
    const QString document = dir.WriteFile("document.json", "{\"orders\": [" + records + "]}");
    const QStringList itemHeaders{"", "^order_id", "^customer", "sku", "qty", "parts"};
    const struct {
        QString file;
        const char* path;
        const char* node;
        QStringList headers;
        const char* rows;
    } cases[] = {
        {lines, "[]^*|items", "every record's items", itemHeaders, "4 Rows"},
        // Only the last record has an item with parts.
        {lines,
         "[]^*|items^*|parts",
         "every record's parts",
         {"", "^^order_id", "^^customer", "^sku", "^qty", "part"},
         "1 Rows"},
        {document, "{}|orders^*|items", "every record's items", itemHeaders, "4 Rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TJsonPage page;
        page.Options.SourceFile = c.file;
        page.Options.DataItem = QString::fromLatin1(c.path);
        const test::TSourcePageMessages messages;
        page.Controller.LoadSessionOptions();
        ASSERT_TRUE(page.Settle());
        EXPECT_EQ(messages.Texts(), QStringList());
        EXPECT_EQ(page.Tree().currentIndex().data().toString(), QString::fromLatin1(c.node));
        EXPECT_EQ(page.SelectedInTree(), QString::fromLatin1(c.path));
        EXPECT_EQ(page.Selected(), QString::fromLatin1(c.path));
        EXPECT_EQ(page.GridHeaders(), c.headers);
        EXPECT_EQ(page.Package.lblRows->text(), QString::fromLatin1(c.rows));
        EXPECT_EQ(page.Changes, 0);
        page.Controller.SaveSessionOptions();
        EXPECT_EQ(page.Options.DataItem, QString::fromLatin1(c.path));
    }
}

// Options whose refresh holds the one reading thread until the test opens
// the gate: what the page asks for meanwhile has to wait behind it.
class TGatedOptions : public TJsonSourceOptions {
public:
    TGatedOptions(std::shared_future<void> gate, const QString& file) : FGate(std::move(gate)) { SourceFile = file; }
    // Blocks whatever thread runs the refresh until the gate's promise is set. The shared_future
    // lets the options be copied while each copy still waits on the same gate.
    void PrepareReader() override
    {
        FGate.wait();
        TJsonSourceOptions::PrepareReader();
    }

private:
    std::shared_future<void> FGate;
};

// A separate loader's refresh holds the reading thread while the user changes the sublevel and
// then the node. Only one change notification may follow once the gate opens.
TEST(JsonSourcePageTest, ChangesRefreshTheOptionsOnTheReadingThreadAndOnlyTheNewestGoesOn)
{
    const test::TempDir dir;
    const QString file = dir.WriteFile("doc.json", NestedDocument);
    const test::TSourcePageMessages messages;
    TJsonPage page;
    ASSERT_TRUE(page.Type(file));
    const QModelIndex data = page.Tree().model()->index(0, 0, page.Root());
    page.Tree().expand(data);
    ASSERT_TRUE(page.Settle());
    // Captured so the test can show that the held refresh has not yet touched the column names.
    const QStringList dataColumns = page.Options.ColumnNames;
    const int changes = page.Changes;

    std::promise<void> gate;
    TJsonSourceLoader blocker;
    blocker.RefreshOptions(
        std::make_shared<TGatedOptions>(gate.get_future().share(), file), [](const TSourceOptions&) {},
        [](const QString&) {});
    // Two changes are made back to back while the thread is held. Afterwards Changes rises by
    // exactly one, so the older queued refresh does not produce its own notification.
    page.Package.cbbSubLevel->setCurrentText(QStringLiteral("2"));
    page.Tree().setCurrentIndex(page.Tree().model()->index(0, 0, data));
    // The window goes on while the reading thread is held: nothing was read
    // on it, and no listener was told yet.
    QTest::qWait(100);
    EXPECT_TRUE(page.View().IsReading());
    EXPECT_EQ(page.Changes, changes);
    EXPECT_EQ(page.Options.ColumnNames, dataColumns);
    // The selected node is already in the options while the thread is held, even though its
    // columns are not.
    EXPECT_EQ(page.Options.DataItem, "{}|data|items");

    gate.set_value();
    ASSERT_TRUE(page.Settle());
    // The blocker is waited out too, so its held job is finished before it and the gate's promise
    // go out of scope.
    ASSERT_TRUE(test::WaitUntil([&] { return !blocker.IsBusy(); }));
    EXPECT_EQ(page.Changes, changes + 1);
    EXPECT_EQ(page.Options.ColumnNames, (QStringList{"a", "b.c", "d"}));
    EXPECT_EQ(page.Options.PreviewRows.size(), 3U);
    EXPECT_EQ(page.Package.lblRows->text(), "3 Rows");
    EXPECT_EQ(messages.Texts(), QStringList());
}

// A saved path the file lacks is reported once. The tree then stops at the deepest existing node,
// while the view and the saved options keep the full path.
TEST(JsonSourcePageTest, ASavedNodeTheFileLacksIsReportedAndStillRead)
{
    const test::TempDir dir;
    const struct {
        const char* path;
        const char* message;
        const char* reached;
    } cases[] = {
        {"{}|data|gone", "Node: \"gone\" not exists.", "{}|data"},
        {"{}|data|items^7", "Node \"items\" child count is 3, index is 7", "{}|data|items"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TJsonPage page;
        page.Options.SourceFile = dir.WriteFile("doc.json", NestedDocument);
        page.Options.DataItem = QString::fromLatin1(c.path);
        const test::TSourcePageMessages messages;
        page.Controller.LoadSessionOptions();
        ASSERT_TRUE(page.Settle());
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(page.SelectedInTree(), QString::fromLatin1(c.reached));
        EXPECT_EQ(page.Selected(), QString::fromLatin1(c.path));
        page.Controller.SaveSessionOptions();
        EXPECT_EQ(page.Options.DataItem, QString::fromLatin1(c.path));
    }
}

// An array of 25 shows its first 10 elements plus a "..." node at row 10. Selecting "..." maps to
// element index 10, whose "n" value shows in grid column 1.
TEST(JsonSourcePageTest, ShowsTenElementsAndOneMoreNode)
{
    const test::TempDir dir;
    const test::TSourcePageMessages messages;
    TJsonPage page;
    ASSERT_TRUE(page.Type(dir.WriteFile("many.json", "{\"list\": " + ObjectArray(25) + "}")));
    const QModelIndex list = page.Tree().model()->index(0, 0, page.Root());
    page.Tree().expand(list);
    QStringList expected(10, QStringLiteral("{}"));
    expected.append(QStringLiteral("..."));
    EXPECT_EQ(page.Texts(list), expected);
    page.Tree().setCurrentIndex(page.Tree().model()->index(10, 0, list));
    ASSERT_TRUE(page.Settle());
    EXPECT_EQ(page.Selected(), "{}|list^10");
    EXPECT_EQ(page.Package.grdSheet->model()->index(0, 1).data().toString(), "10");
    EXPECT_EQ(messages.Texts(), QStringList());
}

// Each bad file yields exactly one message and an empty grid. Validate then repeats that message,
// and loading a good file afterwards clears the error.
TEST(JsonSourcePageTest, BadFilesAreReportedAndThePageStaysUsable)
{
    const test::TempDir dir;
    const QString good = dir.WriteFile("good.json", ObjectArray(2));
    const struct {
        const char* name;
        QByteArray text;
        const char* message;
    } cases[] = {
        {"missing.json", {}, "Json File: \"%1\" not exists."},
        {"empty.json", "", "The file is empty: %1"},
        {"words.json", "no json here", ""},
        {"broken.json", "[{\"a\": 1}, {\"a\": 2}, {\"a\":", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case has a null QByteArray, from {}, so no file is written, while "" writes
        // an empty file.
        const QString file = c.text.isNull() ? dir.FilePath(QString::fromLatin1(c.name))
                                             : dir.WriteFile(QString::fromLatin1(c.name), c.text);
        TJsonPage page;
        test::TSourcePageMessages messages;
        ASSERT_TRUE(page.Type(file)) << messages.Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(messages.Texts().size(), 1) << messages.Texts().join(QLatin1Char('|')).toStdString();
        const QString shown = messages.Take().first();
        // An empty expected message means only the count of one message is checked, not its text.
        if (*c.message) {
            EXPECT_EQ(shown, QString::fromLatin1(c.message).arg(file));
        }
        EXPECT_EQ(page.Package.grdSheet->model()->rowCount(), 0);
        // Next stays on the page with the same message.
        EXPECT_FALSE(page.Controller.Validate());
        // Take drains the collected texts, so this sees only what Validate showed.
        EXPECT_EQ(messages.Take(), QStringList{shown});
        // Another file works.
        ASSERT_TRUE(page.Type(good));
        EXPECT_EQ(page.Package.lblRows->text(), "2 Rows");
        EXPECT_TRUE(page.Controller.Validate());
        EXPECT_EQ(messages.Texts(), QStringList());
    }
}

// With the default set type, the file edit is enabled and Validate demands a file. With
// "SetTypeNTo1" the edit is disabled and Validate passes without adding a message.
TEST(JsonSourcePageTest, ChecksTheFileOnlyWhereItCanBeEdited)
{
    const test::TSourcePageMessages messages;
    TJsonPage page;
    EXPECT_TRUE(page.Package.edtDataFile->isEnabled());
    EXPECT_FALSE(page.Controller.Validate());
    EXPECT_EQ(messages.Texts(), QStringList{"Please select data file."});

    TJsonPage firstFilePage(QStringLiteral("SetTypeNTo1"));
    EXPECT_FALSE(firstFilePage.Package.edtDataFile->isEnabled());
    EXPECT_TRUE(firstFilePage.Controller.Validate());
    EXPECT_EQ(messages.Texts().size(), 1);
}

// "File" swaps the node tree for the raw content. An out-of-range sublevel is refused with a
// message and leaves the level at 1, while choosing 3 from the combo box counts as one change and
// is saved.
TEST(JsonSourcePageTest, ShowAsAndSublevelChoices)
{
    const test::TempDir dir;
    test::TSourcePageMessages messages;
    TJsonPage page;
    ASSERT_TRUE(page.Type(dir.WriteFile("doc.json", NestedDocument)));
    EXPECT_FALSE(page.Package.tvNodes->isHidden());
    EXPECT_TRUE(page.Package.edtFileContent->isHidden());
    page.Package.cbbShowAs->setCurrentText(QStringLiteral("File"));
    EXPECT_TRUE(page.Package.tvNodes->isHidden());
    EXPECT_FALSE(page.Package.edtFileContent->isHidden());

    page.View().SetSubLevel(7);
    EXPECT_EQ(messages.Texts(), QStringList{"Can not set SubLevel to \"7\"."});
    EXPECT_EQ(page.View().SubLevel(), 1);
    const int changes = page.Changes;
    page.Package.cbbSubLevel->setCurrentText(QStringLiteral("3"));
    ASSERT_TRUE(page.Settle());
    EXPECT_EQ(page.Changes, changes + 1);
    page.Controller.SaveSessionOptions();
    EXPECT_EQ(page.Options.Sublevel, 3);
}

// With 10 as the first argument, these widths come to ten per character of the longest text:
// "name" gives 40 and "abcdef" gives 60.
TEST(JsonSourcePageTest, PreviewColumnsGrowWithTheirTextUpToTwoHundredPixels)
{
    const struct {
        const char* header;
        QStringList cells;
        int width;
    } cases[] = {
        {"name", {}, 40},
        {"a", {"abc", "abcdef"}, 60},
        {"a", {std::string(30, 'x').c_str()}, 300},
        {"a", {std::string(30, 'x').c_str(), "y"}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(PreviewColumnWidth(10, QString::fromLatin1(c.header), c.cells), c.width);
    }
}

}  // namespace

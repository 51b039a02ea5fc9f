/*
 * Tests the parts behind the JSON source view that run on the caller's thread: the text preview of
 * a file, the tree root read from its layout, the tree model that fills itself on request, and the
 * grid preview with its row count and model. A path starts with a root marker, "{}" for one
 * document or "[]" for a list of records. Each key follows a "|" and each element index follows a
 * "^", and "^*" stands for every record or every element. PathOf turns a model node into such a
 * path, and Walk follows one back, stopping at the last node found and giving a message. Files are
 * written into a TempDir, and reads get a cancel flag that is never set.
 */
#include "source/DataReader.h"
#include "support/ExceptionMessage.h"
#include "support/TempDir.h"
#include "ui/source/JsonGridPreview.h"
#include "ui/source/JsonTextPreview.h"
#include "ui/source/JsonTreeModel.h"
#include "ui/source/JsonTreeRoot.h"

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

// Never set, so no read given it is cancelled.
const std::atomic<bool> NotCancelled{false};

QByteArray NumberedLines(int count, const char* prefix = "line ")
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += prefix + QByteArray::number(i) + '\n';
    return text;
}

// The same lines as the preview shows them: joined by newlines, with no newline after the last.
QString Lines(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

// A one-line array of count objects, such as [{"n":0},{"n":1}] for two.
QByteArray ObjectArray(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + QByteArray("{\"n\":") + QByteArray::number(i) + "}";
    return text + "]";
}

// {"data": {"items": [three objects]}, "name": "x"}
const QByteArray NestedDocument = R"({"data": {"items": [{"a": 1, "b": {"c": 2}}, {"a": 3, "d": 4}, {"a": 5}]}, "name": "x"})";

TJsonTreeRoot RootOf(const quillmar::test::TempDir& dir, const char* name, const QByteArray& text)
{
    return TJsonTreeRoot::ForFile(dir.WriteFile(QString::fromLatin1(name), text), NotCancelled);
}

// LoadChildren comes first because the model holds no rows for a node until its children are
// loaded.
QStringList ChildTexts(TJsonTreeModel& model, const QModelIndex& parent)
{
    model.LoadChildren(parent);
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.append(model.index(row, 0, parent).data().toString());
    return texts;
}

TEST(JsonTextPreviewTest, ShowsShortFilesWholeAndLongOnesAsHeadAndTail)
{
    const quillmar::test::TempDir dir;
    const QString wideLine(150000, QLatin1Char('x'));
    const struct {
        const char* name;
        QByteArray text;
        QString preview;
    } cases[] = {
        {"five.json", NumberedLines(5), Lines(1, 5)},
        {"hundred.json", NumberedLines(100), Lines(1, 100)},
        {"crlf.json", "line 1\r\nline 2\r\n", Lines(1, 2)},
        {"longer.json", NumberedLines(150), Lines(1, 80) + TJsonTextPreview::Gap() + Lines(131, 150)},
        {"wide.json", wideLine.toLatin1(), wideLine.left(100000) + TJsonTextPreview::Gap()},
        {"two-wide.json", wideLine.toLatin1() + "\n{}", wideLine.left(100000) + TJsonTextPreview::Gap()},
        // More than 4 MiB of short lines: the tail is read from the end.
        {"big.json", NumberedLines(600000), Lines(1, 80) + TJsonTextPreview::Gap() + Lines(599981, 600000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TJsonTextPreview::ForFile(dir.WriteFile(QString::fromLatin1(c.name), c.text), NotCancelled), c.preview);
    }
}

TEST(JsonTextPreviewTest, CutsAFewHugeLinesToTheShownCharacters)
{
    const quillmar::test::TempDir dir;
    QByteArray text;
    for (int i = 0; i < 5; ++i)
        text += QByteArray(1500000, 'y') + '\n';
    const QString preview = TJsonTextPreview::ForFile(dir.WriteFile("huge-lines.json", text), NotCancelled);
    // Five lines of 1500000 characters each give only the first 100000 characters and the gap,
    // with no tail.
    EXPECT_EQ(preview, QString(100000, QLatin1Char('y')) + TJsonTextPreview::Gap());
}

TEST(JsonTreeRootTest, TellsTheRootFromTheLayout)
{
    const quillmar::test::TempDir dir;
    const struct {
        const char* name;
        QByteArray text;
        const char* rootText;
        size_t records;
    } cases[] = {
        {"array.json", ObjectArray(3), "[]", 3},
        {"long-array.json", ObjectArray(25), "[]", 11},
        {"commented-array.json", "// list\n" + ObjectArray(2), "[]", 2},
        {"lines.json", "{\"a\":1}\n{\"a\":2}\n\n{\"a\":3}\n", "[]", 3},
        {"objects.json", "{\n  \"a\": 1\n}\n{\n  \"a\": 2\n}\n", "[]", 2},
        {"document.json", NestedDocument, "{}", 0},
        {"one-line-object.json", "{\"a\":1}\n", "{}", 0},
        {"empty.json", "", "{}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TJsonTreeRoot root = RootOf(dir, c.name, c.text);
        EXPECT_EQ(root.Text, QString::fromLatin1(c.rootText));
        EXPECT_EQ(root.Records.size(), c.records);
        // Only a nonempty object document keeps its parsed Document. The empty file has a "{}"
        // root without one.
        EXPECT_EQ(root.Document != nullptr, root.Text == QLatin1String("{}") && !c.text.isEmpty());
    }
}

TEST(JsonTreeRootTest, RefusesTextThatIsNotJson)
{
    const quillmar::test::TempDir dir;
    // Plain words, an array cut off midway and a line file with one unclosed object all throw.
    for (const QByteArray& text : {QByteArray("this is not json"), QByteArray("[{\"a\":1},{\"a\":"),
                                   QByteArray("{\"a\":1}\n{\"a\":2\n{\"a\":3}\n")}) {
        SCOPED_TRACE(text.constData());
        EXPECT_THROW(RootOf(dir, "bad.json", text), Exception);
    }
}

TEST(JsonTreeModelTest, ShowsTenElementsThenOneMoreNode)
{
    const quillmar::test::TempDir dir;
    TJsonTreeModel model;
    // A root object whose "list" holds 25 elements.
    model.SetRoot(RootOf(dir, "doc.json", "{\"list\":" + ObjectArray(25) + "}"));
    const QModelIndex root = model.RootIndex();
    EXPECT_EQ(root.data().toString(), "{}");
    ASSERT_EQ(ChildTexts(model, root), QStringList{"list"});
    const QModelIndex list = model.index(0, 0, root);
    QStringList expected(10, QStringLiteral("{}"));
    expected.append(QStringLiteral("..."));
    // The list shows its first ten elements and then one "..." node.
    EXPECT_EQ(ChildTexts(model, list), expected);
    // The "..." node stands at index 10 of the list and has no children.
    EXPECT_EQ(model.PathOf(model.index(10, 0, list)), "{}|list^10");
    EXPECT_FALSE(model.hasChildren(model.index(10, 0, list)));
    EXPECT_EQ(ChildTexts(model, model.index(3, 0, list)), QStringList{"n"});

    model.SetRoot(RootOf(dir, "array.json", ObjectArray(25)));
    EXPECT_EQ(ChildTexts(model, model.RootIndex()), expected);
    model.SetRoot(RootOf(dir, "short.json", ObjectArray(10)));
    // Exactly ten elements need no "..." node.
    EXPECT_EQ(ChildTexts(model, model.RootIndex()), QStringList(10, QStringLiteral("{}")));
}

TEST(JsonTreeModelTest, LoadsChildrenOnlyWhenAsked)
{
    const quillmar::test::TempDir dir;
    TJsonTreeModel model;
    model.SetRoot(RootOf(dir, "doc.json", NestedDocument));
    const QModelIndex root = model.RootIndex();
    // Before any fetch the root reports no rows, though it has children and can fetch more.
    EXPECT_EQ(model.rowCount(root), 0);
    EXPECT_TRUE(model.hasChildren(root));
    EXPECT_TRUE(model.canFetchMore(root));
    model.fetchMore(root);
    EXPECT_FALSE(model.canFetchMore(root));
    // One fetch loads the two keys "data" and "name", and there is nothing more to fetch.
    EXPECT_EQ(model.rowCount(root), 2);
    const QModelIndex name = model.index(1, 0, root);
    EXPECT_EQ(name.data().toString(), "name");
    EXPECT_FALSE(model.hasChildren(name));
}

TEST(JsonTreeModelTest, GivesAndFollowsValueNodePaths)
{
    const quillmar::test::TempDir dir;
    TJsonTreeModel model;
    model.SetRoot(RootOf(dir, "doc.json", NestedDocument));
    const struct {
        const char* path;
        const char* reached;
        const char* message;
    } cases[] = {
        {"{}", "{}", ""},
        {"{}|data|items", "{}|data|items", ""},
        {"{}|data|items^2", "{}|data|items^2", ""},
        {"{}|data|items^1|d", "{}|data|items^1|d", ""},
        {"{}|data|nothing", "{}|data", "Node: \"nothing\" not exists."},
        {"{}|data|items^5", "{}|data|items", "Node \"items\" child count is 3, index is 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QModelIndexList passed;
        const TJsonTreeModel::TWalk walk = model.Walk(QString::fromLatin1(c.path), &passed);
        EXPECT_EQ(model.PathOf(walk.Node), QString::fromLatin1(c.reached));
        EXPECT_EQ(walk.Message, QString::fromLatin1(c.message));
        // passed runs from the root to the node where the walk stopped, both ends included.
        ASSERT_FALSE(passed.isEmpty());
        EXPECT_EQ(passed.first(), model.RootIndex());
        EXPECT_EQ(passed.last(), walk.Node);
    }
}

TEST(JsonTreeModelTest, NumbersTheRecordsOfALineFile)
{
    const quillmar::test::TempDir dir;
    TJsonTreeModel model;
    model.SetRoot(RootOf(dir, "lines.json", "{\"a\":1,\"b\":{\"c\":1}}\n{\"a\":2}\n{\"a\":3}\n"));
    const QModelIndex root = model.RootIndex();
    EXPECT_EQ(root.data().toString(), "[]");
    // A line file's root is "[]", and each record shows as "{}" below it.
    EXPECT_EQ(ChildTexts(model, root), QStringList(3, QStringLiteral("{}")));
    const TJsonTreeModel::TWalk walk = model.Walk(QStringLiteral("[]^0|b"));
    EXPECT_EQ(walk.Message, QString());
    EXPECT_EQ(model.PathOf(walk.Node), "[]^0|b");
    EXPECT_EQ(ChildTexts(model, walk.Node), QStringList{"c"});
}

// Orders, one a line: no items, none at all, one item with two parts, two
// items of which the second has a part; scalar tags; notes below an object.
const QByteArray OrderLines = R"({"order_id": 1, "items": []}
{"order_id": 2}
{"order_id": 3, "items": [{"sku": "A", "parts": [{"part": "p1"}, {"part": "p2"}]}], "tags": ["x"]}
{"order_id": 4, "items": [{"sku": "B"}, {"sku": "C", "parts": [{"part": "p3"}]}], "tags": ["y", "z"], "meta": {"notes": ["n"]}}
)";

// Returns an invalid index when no child has that text.
QModelIndex ChildNamed(TJsonTreeModel& model, const QModelIndex& parent, const QString& text)
{
    model.LoadChildren(parent);
    for (int row = 0; row < model.rowCount(parent); ++row) {
        if (model.index(row, 0, parent).data().toString() == text)
            return model.index(row, 0, parent);
    }
    return {};
}

TEST(JsonTreeModelTest, ArraysOfARecordOfferEveryRecordsElements)
{
    const quillmar::test::TempDir dir;
    TJsonTreeModel model;
    model.SetRoot(RootOf(dir, "orders.json", OrderLines));
    const QModelIndex root = model.RootIndex();
    model.LoadChildren(root);
    const QModelIndex third = model.index(2, 0, root);
    EXPECT_EQ(ChildTexts(model, third), (QStringList{"order_id", "items", "tags"}));
    const QModelIndex items = ChildNamed(model, third, "items");
    // An array inside a record gets a first node "every record's items", then its own elements.
    ASSERT_EQ(ChildTexts(model, items), (QStringList{"every record's items", "{}"}));
    EXPECT_EQ(model.PathOf(model.index(0, 0, items)), "[]^*|items");
    // The every-record node is a leaf. Its path alone stands for every record's array.
    EXPECT_FALSE(model.hasChildren(model.index(0, 0, items)));
    // The element keeps its own index beside the added node.
    const QModelIndex item = model.index(1, 0, items);
    EXPECT_EQ(model.PathOf(item), "[]^2|items^0");
    const QModelIndex parts = ChildNamed(model, item, "parts");
    ASSERT_EQ(ChildTexts(model, parts), (QStringList{"every record's parts", "{}", "{}"}));
    // Below an element that stands for all, the nested array's node stands for every item of every
    // record, so both levels read "^*".
    EXPECT_EQ(model.PathOf(model.index(0, 0, parts)), "[]^*|items^*|parts");
    EXPECT_EQ(model.PathOf(model.index(2, 0, parts)), "[]^2|items^0|parts^1");
    // Arrays of scalars offer it too, and so does an array inside an object
    // of the record.
    const QModelIndex tags = ChildNamed(model, third, "tags");
    // The elements of a scalar array are not listed, so only the every-record node is left.
    ASSERT_EQ(ChildTexts(model, tags), QStringList{"every record's tags"});
    EXPECT_EQ(model.PathOf(model.index(0, 0, tags)), "[]^*|tags");
    const QModelIndex notes = ChildNamed(model, ChildNamed(model, model.index(3, 0, root), "meta"), "notes");
    ASSERT_EQ(ChildTexts(model, notes), QStringList{"every record's notes"});
    EXPECT_EQ(model.PathOf(model.index(0, 0, notes)), "[]^*|meta|notes");
    // Scalars and the records themselves offer nothing.
    EXPECT_FALSE(model.hasChildren(ChildNamed(model, third, "order_id")));
    // The root's own children stay the four records, with no every-record node.
    EXPECT_EQ(ChildTexts(model, root), QStringList(4, QStringLiteral("{}")));

    // In a document, the records are the elements of an array below the
    // root; arrays that are not inside one of them offer nothing.
    model.SetRoot(RootOf(dir, "doc.json", R"({"data": [{"id": 1, "items": [{"a": 1}]}], "list": [1, 2]})"));
    const QModelIndex data = ChildNamed(model, model.RootIndex(), "data");
    EXPECT_EQ(ChildTexts(model, data), QStringList{"{}"});
    // The root-level "list" is not inside a record, so it has no every-record node and, holding
    // only scalars, no children.
    EXPECT_FALSE(model.hasChildren(ChildNamed(model, model.RootIndex(), "list")));
    const QModelIndex nested = ChildNamed(model, model.index(0, 0, data), "items");
    ASSERT_EQ(ChildTexts(model, nested), (QStringList{"every record's items", "{}"}));
    EXPECT_EQ(model.PathOf(model.index(0, 0, nested)), "{}|data^*|items");
}

TEST(JsonTreeModelTest, FollowsPathsThroughEveryRecord)
{
    const quillmar::test::TempDir dir;
    TJsonTreeModel model;
    model.SetRoot(RootOf(dir, "orders.json", OrderLines));
    const struct {
        const char* path;
        const char* reached;
        // The record the walk went through.
        const char* record;
        const char* message;
    } cases[] = {
        {"[]^*|items", "[]^*|items", "[]^0", ""},
        // The first records have no item with parts.
        {"[]^*|items^*|parts", "[]^*|items^*|parts", "[]^2", ""},
        {"[]^*|meta|notes", "[]^*|meta|notes", "[]^3", ""},
        {"[]^3|items^1", "[]^3|items^1", "[]^3", ""},
        {"[]^*|gone", "[]^0", "[]^0", "Node: \"gone\" not exists."},
        {"[]^*|order_id", "[]^0|order_id", "[]^0", "Node: \"every record's order_id\" not exists."},
        {"[]^3|items^5", "[]^3|items", "[]^3", "Node \"items\" child count is 2, index is 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QModelIndexList passed;
        const TJsonTreeModel::TWalk walk = model.Walk(QString::fromLatin1(c.path), &passed);
        EXPECT_EQ(walk.Message, QString::fromLatin1(c.message));
        EXPECT_EQ(model.PathOf(walk.Node), QString::fromLatin1(c.reached));
        ASSERT_GE(passed.size(), 2);
        EXPECT_EQ(passed.first(), model.RootIndex());
        // The second node passed is the record the walk went through.
        EXPECT_EQ(model.PathOf(passed[1]), QString::fromLatin1(c.record));
        EXPECT_EQ(passed.last(), walk.Node);
    }
}

TEST(JsonGridPreviewTest, ShowsEveryRecordsElementsWithTheirParentColumns)
{
    const quillmar::test::TempDir dir;
    const QString orders = dir.WriteFile("orders.json", OrderLines);
    const struct {
        const char* path;
        int sublevel;
        QStringList columns;
        QList<QStringList> rows;
    } cases[] = {
        {"[]^*|items", 2, {"^order_id", "sku", "parts.part"}, {{"3", "A", "p1"}, {"4", "B", ""}, {"4", "C", "p3"}}},
        {"[]^*|items^*|parts",
         1,
         {"^^order_id", "^sku", "part"},
         {{"3", "A", "p1"}, {"3", "A", "p2"}, {"4", "C", "p3"}}},
        {"[]^*|tags", 1, {"^order_id", "tags"}, {{"3", "x"}, {"4", "y"}, {"4", "z"}}},
        {"[]^*|meta|notes", 1, {"^order_id", "notes"}, {{"4", "n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TJsonGridPreview preview =
            TJsonGridPreview::Read(orders, QString::fromLatin1(c.path), c.sublevel);
        EXPECT_EQ(preview.Columns, c.columns);
        EXPECT_EQ(preview.Rows, c.rows);
        EXPECT_EQ(preview.RowCount, c.rows.size());
    }
}

TEST(JsonGridPreviewTest, CountsEveryRecordsElementsPastTheShownRows)
{
    const quillmar::test::TempDir dir;
    QByteArray text;
    int items = 0;
    for (int order = 1; order <= 12; ++order) {
        QByteArray list;
        // Order n has n % 4 items, so the twelve orders hold 1+2+3+0 three times, 18 items in all.
        for (int item = 0; item < order % 4; ++item, ++items)
            list += (item ? "," : "") + QByteArray("{\"n\":") + QByteArray::number(item) + "}";
        text += "{\"order_id\":" + QByteArray::number(order) + ",\"items\":[" + list + "]}\n";
    }
    const QString file = dir.WriteFile("orders.json", text);
    // The shown rows come without the count; the count reads on to the end.
    const TJsonGridPreview preview = TJsonGridPreview::Read(file, QStringLiteral("[]^*|items"), 1);
    EXPECT_EQ(preview.Rows.size(), TJsonGridPreview::ShownRows);
    EXPECT_FALSE(preview.IsCounted());
    // CountRows reads to the end and finds all 18.
    EXPECT_EQ(TJsonGridPreview::CountRows(file, QStringLiteral("[]^*|items"), 1, NotCancelled), items);

    // Cancelled, the count is not read on and gives no number.
    const std::atomic<bool> cancelled{true};
    // With the flag already set, CountRows throws EAbort instead of returning a count.
    EXPECT_THROW(TJsonGridPreview::CountRows(file, QStringLiteral("[]^*|items"), 1, cancelled), EAbort);
}

TEST(JsonGridPreviewTest, ShowsTheFirstRecordsOfTheValueNode)
{
    const quillmar::test::TempDir dir;
    const QString document = dir.WriteFile("doc.json", NestedDocument);
    const struct {
        const char* path;
        int sublevel;
        QStringList columns;
        QList<QStringList> rows;
        const char* valueNode;
        int rowCount;
    } cases[] = {
        {"{}|data|items", 1, {"a", "b", "d"}, {{"1", "{\"c\":2}", ""}, {"3", "", "4"}, {"5", "", ""}}, "items", 3},
        {"{}|data|items", 2, {"a", "b.c", "d"}, {{"1", "2", ""}, {"3", "", "4"}, {"5", "", ""}}, "items", 3},
        {"{}|data|items^1", 1, {"a", "d"}, {{"3", "4"}}, "items^1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TJsonGridPreview preview =
            TJsonGridPreview::Read(document, QString::fromLatin1(c.path), c.sublevel);
        EXPECT_EQ(preview.Columns, c.columns);
        EXPECT_EQ(preview.Rows, c.rows);
        EXPECT_EQ(preview.ValueNodeText, QString::fromLatin1(c.valueNode));
        EXPECT_EQ(preview.RowCount, c.rowCount);
    }
}

TEST(JsonGridPreviewTest, KeepsTenRowsAndNumbersThem)
{
    const quillmar::test::TempDir dir;
    TJsonGridModel model;
    const QString file = dir.WriteFile("array.json", ObjectArray(25));
    // The preview is read at sublevel 1 for the root of the 25-element array.
    model.SetPreview(TJsonGridPreview::Read(file, QStringLiteral("[]"), 1));
    EXPECT_EQ(TJsonGridPreview::CountRows(file, QStringLiteral("[]"), 1, NotCancelled), 25);
    // The model holds ten rows although the array has 25.
    ASSERT_EQ(model.rowCount(), 10);
    ASSERT_EQ(model.columnCount(), 2);
    // Column 0 has an empty header and numbers the rows from 1. Column 1 is the "n" key.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "n");
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(model.index(row, 0).data().toInt(), row + 1);
        EXPECT_EQ(model.index(row, 1).data().toString(), QString::number(row));
    }
}

}  // namespace

// Paths through every record ("[]^*|items"): one row per element of a
// nested array across all records, with the enclosing records' scalar
// members beside it, read the same way from every layout.

#include "JsonReaderTestSupport.h"

#include "json/JsonNodeCache.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

// Orders with many items, none, no item array at all, one item, and items
// whose members differ.
const QByteArray Orders[] = {
    R"({"order_id":1,"customer":"Ann","items":[{"sku":"A","qty":2},{"sku":"B","qty":1}]})",
    R"({"order_id":2,"customer":"Bob","items":[]})",
    R"({"order_id":3,"customer":"Cy"})",
    R"({"order_id":4,"customer":"Di","items":[{"sku":"C","qty":5}]})",
    R"({"order_id":5,"customer":"Ed","items":[{"sku":"D","qty":1},{"sku":"E","qty":2,"note":"gift"},{"sku":"F","qty":null}]})",
};

// The enclosing record's members carry one "^" for each "^*" level above the element, and the
// element's own members follow in the order first met. "note" is last because it first appears in
// order 5.
const QStringList OrderItemColumns{"^order_id", "^customer", "sku", "qty", "note"};
// Orders 2 and 3 give no rows because their items array is empty or missing. That leaves six rows:
// two from order 1, one from order 4 and three from order 5. A member an item lacks reads as empty
// text, while a JSON null reads as "null".
const QList<QStringList> OrderItemRows{
    {"1", "Ann", "A", "2", ""}, {"1", "Ann", "B", "1", ""},     {"4", "Di", "C", "5", ""},
    {"5", "Ed", "D", "1", ""},  {"5", "Ed", "E", "2", "gift"}, {"5", "Ed", "F", "null", ""},
};

// The five orders are joined by `between` and wrapped in `before` and `after`. For example, ("",
// "\n", "\n") gives JSON Lines ending in a newline, and ("[\n", ",\n", "\n]\n") gives one
// top-level array.
QByteArray JoinOrders(const QByteArray& before, const QByteArray& between, const QByteArray& after)
{
    QByteArrayList records;
    for (const QByteArray& record : Orders)
        records.append(record);
    return before + records.join(between) + after;
}

// The orders pretty-printed, one after the other: braces on lines of
// their own, each member on a line.
QByteArray PrettyOrders()
{
    QByteArray text;
    // Each record is taken by value because replace() changes it in place. mid(1, size - 2) drops
    // the outer braces. Each `,"` then starts a new indented line, including those inside the item
    // objects, and the text stays valid JSON.
    for (QByteArray record : Orders)
        text += "{\n  " + record.mid(1, record.size() - 2).replace(",\"", ",\n  \"") + "\n}\n";
    return text;
}

// Name labels the failure trace, Text is the whole file written for the case, and DataItem is the
// path the reader is opened with.
struct TLayoutCase {
    const char* Name;
    QByteArray Text;
    const char* DataItem;
    // The cache parses the document before the rows are read, as the
    // wizard's tree does: the rows then come from the tree.
    bool ParsedFirst;
};

// Files writes each case's text to a file of its own, and Write gives back that file's path.
class JsonChildRowsTest : public ::testing::Test {
protected:
    JsonDocumentFiles Files;
};

TEST_F(JsonChildRowsTest, EveryLayoutGivesOneRowPerItemWithItsOrdersColumns)
{
    // The top-level records are reached through "[]", or through "{}|data" when they sit in the
    // array under the member "data". Both forms then descend with "^*|items".
    const TLayoutCase cases[] = {
        {"JSON Lines", JoinOrders("", "\n", "\n"), "[]^*|items", false},
        {"whole array", JoinOrders("[\n", ",\n", "\n]\n"), "[]^*|items", false},
        {"whole array parsed first", JoinOrders("[\n", ",\n", "\n]\n"), "[]^*|items", true},
        {"concatenated pretty objects", PrettyOrders(), "[]^*|items", false},
        {"array under a member", JoinOrders("{\"data\": [\n", ",\n", "\n]}\n"), "{}|data^*|items", false},
        {"array under a member parsed first", JoinOrders("{\"data\": [\n", ",\n", "\n]}\n"), "{}|data^*|items", true},
    };
    for (const TLayoutCase& layout : cases) {
        SCOPED_TRACE(layout.Name);
        const QString path = Files.Write(layout.Text);
        if (layout.ParsedFirst) {
            // The root must be non-null. The parsed tree is then held by the cache for this path,
            // so the reader opened next reads its rows from that tree.
            ASSERT_TRUE(TJsonNodeCache::ReaderForFile(path)->Root());
        }
        const auto reader = JsonDocumentFiles::OpenFile(path, QString::fromLatin1(layout.DataItem));
        EXPECT_EQ(ColumnNames(*reader), OrderItemColumns);
        EXPECT_EQ(ReadRows(*reader), OrderItemRows);
        // ReadRows has taken every row, so no row is left current.
        EXPECT_FALSE(reader->HasRow());
        // A whole document not parsed before is read element by element,
        // never parsed whole into the cache.
        const bool wholeDocument = layout.Text.startsWith('[') || layout.Text.startsWith("{\"data");
        // The JSON Lines text starts with {"order_id and the pretty text with { and a newline.
        // Only the two array layouts count as whole documents here.
        if (wholeDocument && !layout.ParsedFirst) {
            EXPECT_FALSE(TJsonNodeCache::Get(path));
        }
        // The count is six, matching the rows read, whichever layout held them.
        EXPECT_EQ(reader->RowCount(), OrderItemRows.size());
        // The run positions on the first row again after the preview.
        reader->GotoIndex(1);
        EXPECT_EQ(ReadRows(*reader), OrderItemRows);
        // Row indexes start at 1, so index 5 is the fifth row: order 5's second item, the one with
        // the "gift" note.
        reader->GotoIndex(5);
        EXPECT_EQ(RowValues(*reader), OrderItemRows[4]);
    }
}

// A scalar element fills one column named after its array. A deeper "^*" adds one more "^" to
// every outer column. An object member passed by "|" alone adds no level.
TEST_F(JsonChildRowsTest, ScalarElementsAndDeeperLevelsGiveTheirOwnRows)
{
    struct TCase {
        const char* Name;
        QByteArray Text;
        const char* DataItem;
        QStringList Columns;
        QList<QStringList> Rows;
    };
    // Records whose array is empty, missing or null give no row, and neither do items without
    // "parts". So record 2 of "scalar elements", item B and item D, and the null "info" all
    // produce nothing.
    const TCase cases[] = {
        {"scalar elements", R"({"id":1,"tags":["x","y"]}
{"id":2,"tags":[]}
{"id":3,"tags":["z",7]}
)",
         "[]^*|tags",
         {"^id", "tags"},
         {{"1", "x"}, {"1", "y"}, {"3", "z"}, {"3", "7"}}},
        {"two levels", R"({"order_id":1,"items":[{"sku":"A","parts":[{"p":"a1"},{"p":"a2"}]},{"sku":"B","parts":[]}]}
{"order_id":2,"items":[{"sku":"C","parts":[{"p":"c1"}]},{"sku":"D"}]}
)",
         "[]^*|items^*|parts",
         {"^^order_id", "^sku", "p"},
         {{"1", "A", "a1"}, {"1", "A", "a2"}, {"2", "C", "c1"}}},
        {"array inside an object of the record", R"({"id":1,"info":{"lines":[{"n":1},{"n":2}]}}
{"id":2,"info":null}
)",
         "[]^*|info|lines",
         {"^id", "n"},
         {{"1", "1"}, {"1", "2"}}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Open writes the text and opens it with the data item in one call.
        const auto reader = Files.Open(test.Text, QString::fromLatin1(test.DataItem));
        EXPECT_EQ(ColumnNames(*reader), test.Columns);
        EXPECT_EQ(ReadRows(*reader), test.Rows);
    }
}

// Each path is checked against the records when the reader opens, so the error comes from opening
// and no row is ever read.
TEST_F(JsonChildRowsTest, PathsTheRecordsCannotGoThroughAreRefusedWhenOpened)
{
    // The five orders as JSON Lines are shared by the cases whose own text does not matter.
    const QByteArray orders = JoinOrders("", "\n", "\n");
    struct TCase {
        const char* Name;
        QByteArray Text;
        const char* DataItem;
        const char* Message;
    };
    const TCase cases[] = {
        {"member that is no array", orders, "[]^*|customer",
         "<name>, record 1: \"customer\" is a string, not an array, so the data item \"[]^*|customer\" cannot go through it"},
        {"member missing in every record", orders, "[]^*|lines",
         "The data item \"[]^*|lines\" leads to no array \"lines\" in the first 5 records of <path>"},
        {"path through a scalar member", orders, "[]^*|customer|items",
         "<name>, record 1: \"customer\" is a string, not an object, so the data item \"[]^*|customer|items\" cannot go "
         "through it"},
        {"path through scalar elements", R"({"id":1,"tags":["x"]})", "[]^*|tags^*|parts",
         "<name>, record 1: an element of \"tags\" is a string, not an object, so the data item \"[]^*|tags^*|parts\" "
         "cannot go through it"},
        {"member colliding with the parent columns", R"({"id":1,"items":[{"^id":2}]})", "[]^*|items",
         "<name>, record 1: the member \"^id\" begins with \"^\", which marks the columns of the enclosing records on "
         "the data item \"[]^*|items\"; the columns cannot be told apart"},
        {"every element without an array after it", orders, "[]^*|items^*",
         "The data item \"[]^*|items^*\" cannot be read: it must name an array after the last \"^*\""},
        {"index mixed into the path", orders, "[]^*|items^0|parts",
         "The data item \"[]^*|items^0|parts\" cannot be read: the segment \"items^0\" must be a member name, "
         "followed by \"^*\" at most"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const QString path = Files.Write(test.Text);
        // MessageOf runs the opening and returns the text of what it throws.
        const QString message = MessageOf([&] { JsonDocumentFiles::OpenFile(path, QString::fromLatin1(test.DataItem)); });
        // The expected messages hold placeholders because the file's name and path differ on each
        // run. "<name>" becomes the bare file name and "<path>" the full path.
        const QString expected = QString::fromUtf8(test.Message)
                                     .replace(QStringLiteral("<name>"), QFileInfo(path).fileName())
                                     .replace(QStringLiteral("<path>"), path);
        EXPECT_EQ(message, expected);
    }
}

// Each note names a nested array with more than one element that a flat read cut to its first
// element. It counts the records where that happened and suggests the data item that reads every
// element.
TEST_F(JsonChildRowsTest, RunNotesTellOfNestedArraysReadOnlyInPart)
{
    struct TCase {
        const char* Name;
        QByteArray Text;
        const char* DataItem;
        QStringList Notes;
    };
    // Orders 1 and 5 have several items while order 4 has one, hence "2 of 5". Nested groups are
    // named with dots, as in "a.lines", and their suggested path uses "|" for each object member.
    const TCase cases[] = {
        {"records with several items", JoinOrders("", "\n", "\n"), "[]",
         {"items: 2 of 5 records had more than one element; only the first was imported. Use the data item "
          "\"[]^*|items\" to import every element."}},
        {"array of records under a member", JoinOrders("{\"data\": [\n", ",\n", "\n]}\n"), "{}|data",
         {"items: 2 of 5 records had more than one element; only the first was imported. Use the data item "
          "\"{}|data^*|items\" to import every element."}},
        {"nested deeper, each group once", R"({"a":{"lines":[{"n":1},{"n":2}]},"b":[{"m":1},{"m":2}]}
{"a":{"lines":[{"n":3},{"n":4}]},"b":[{"m":3}]}
)",
         "[]",
         {"a.lines: 2 of 2 records had more than one element; only the first was imported. Use the data item "
          "\"[]^*|a|lines\" to import every element.",
          "b: 1 of 2 records had more than one element; only the first was imported. Use the data item "
          "\"[]^*|b\" to import every element."}},
        {"no array with more than one element", R"({"id":1,"items":[{"sku":"A"}]}
{"id":2,"items":[]}
)",
         "[]",
         {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto reader = Files.Open(test.Text, QString::fromLatin1(test.DataItem), 3);
        ReadRows(*reader);
        // Reading the rows again, as the run does after the preview, counts
        // each record once.
        reader->GotoIndex(1);
        ReadRows(*reader);
        // The notes still say "2 of 5" and not "4 of 10", even though every record has been read
        // twice.
        EXPECT_EQ(reader->RunNotes(), test.Notes);
    }
}

// A session whose columns leave a nested array out imported nothing of it:
// there is nothing to tell.
TEST_F(JsonChildRowsTest, RunNotesOnlyTellOfSelectedGroups)
{
    const QString path = Files.Write(JoinOrders("", "\n", "\n"));
    // Selecting only "ITEMS.sku" of the items group is enough for a note on "items". The test
    // expects this upper-case spelling to be taken as that group. A selection without any items
    // column gets no note.
    const QList<QStringList> selections{{"order_id", "ITEMS.sku"}, {"order_id", "customer"}};
    const QList<QStringList> noteCounts{{"items"}, {}};
    for (qsizetype i = 0; i < selections.size(); ++i) {
        // The file, data item, sublevel and required columns are all set before Open, which reads
        // with them.
        TJsonReader reader;
        reader.SetFileName(path);
        reader.SetDataItem(QStringLiteral("[]"));
        reader.SetSublevel(2);
        reader.SetRequiredColumns(selections[i]);
        reader.Open();
        ReadRows(reader);
        QStringList groups;
        for (const QString& note : reader.RunNotes())
            groups.append(note.section(u':', 0, 0));
        // The selection is printed with the failure so the two cases can be told apart.
        EXPECT_EQ(groups, noteCounts[i]) << selections[i].join(u',').toStdString();
    }
}

// The notes change nothing of the rows.
TEST_F(JsonChildRowsTest, SublevelStillReadsTheFirstElementOfNestedArrays)
{
    const auto reader = Files.Open(JoinOrders("", "\n", "\n"), QStringLiteral("[]"), 2);
    // Column names are joined by dots, in the order they are first met. "items" is the column of
    // the empty array in order 2, and "items.note" comes last because the first note is in order
    // 5.
    EXPECT_EQ(ColumnNames(*reader),
              (QStringList{"order_id", "customer", "items.sku", "items.qty", "items", "items.note"}));
    // Order 1 has two items, but only the first one's sku and qty fill the row.
    EXPECT_EQ(RowValues(*reader), (QStringList{"1", "Ann", "A", "2", "", ""}));
    reader->GotoIndex(2);
    // Bob's empty array is kept as its own text "[]" in the "items" column, and the item columns
    // stay empty.
    EXPECT_EQ(RowValues(*reader), (QStringList{"2", "Bob", "", "", "[]", ""}));
}

}  // namespace
}  // namespace quillmar::test

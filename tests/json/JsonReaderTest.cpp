/*
 * Checks how a JSON reader turns the value at a data-item path into columns and rows. It covers
 * which columns a path and sublevel give, how the first ten elements or records name them, and
 * whether array, one-line and pretty layouts read alike. It also covers how rows are positioned,
 * counted, viewed and reported when a record fails. Each test writes its document to a new file
 * through the fixture's JsonDocumentFiles, opens a reader on it and compares the results of the
 * support helpers ColumnNames, RowValues and ReadRows. Parameterised suites run tables of cases
 * through one test body, and the PrintTo overloads name each case in gtest output.
 */
#include "JsonReaderTestSupport.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "json/JsonParser.h"
#include "session/JsonSourceOptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

using Rows = QList<QStringList>;

// Two elements under data|items with different members: the first has the nested object "b", the
// second has a "d" the first lacks, so both the union of names and nested flattening show.
constexpr const char* ItemsDocument = R"({
  "data": {
    "items": [
      {"a": 1, "b": {"c": 2}},
      {"a": 3, "d": 4}
    ]
  }
})";

// A comment line, then three one-line records; only the second has "extra", so the column list
// cannot come from the first record alone.
const QByteArray OneLineRecords = "# export\n"
                                  "{\"id\": 1, \"name\": \"x\"}\n"
                                  "{\"id\": 2, \"name\": \"y\", \"extra\": true}\n"
                                  "{\"id\": 3, \"name\": \"z\"}\n";

// Fixture whose JsonDocumentFiles member gives every document a new numbered file in its own
// temporary directory.
class JsonReaderTest : public ::testing::Test {
protected:
    JsonDocumentFiles Files;
};

// One row of the path table: the document text, the data-item path built from "{}", "|" and "^"
// segments as the cases use them, the sublevel to flatten to, and the columns and rows expected.
struct PathCase {
    const char* Document;
    const char* DataItem;
    int Sublevel;
    QStringList Columns;
    Rows ExpectedRows;
};

// Lets gtest print a case as its path, sublevel and document rather than as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.DataItem << " sublevel " << c.Sublevel << " of " << c.Document;
}

class JsonReaderPathTest : public JsonReaderTest, public ::testing::WithParamInterface<PathCase> {};

// RowCount is checked before any row is read, so the count must already be known once the reader
// is open.
TEST_P(JsonReaderPathTest, FlattensTheValueThePathLeadsTo)
{
    const PathCase& c = GetParam();
    auto reader = Files.Open(c.Document, QString::fromUtf8(c.DataItem), c.Sublevel);
    EXPECT_EQ(ColumnNames(*reader), c.Columns);
    EXPECT_EQ(reader->RowCount(), c.ExpectedRows.size());
    EXPECT_EQ(ReadRows(*reader), c.ExpectedRows);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, JsonReaderPathTest,
    ::testing::Values(
        // Columns come from every element; a nested object stays JSON text at
        // sublevel 1 and a member missing from a row reads empty.
        PathCase{ItemsDocument, "{}|data|items", 1, {"a", "b", "d"},
                 {{"1", R"({"c":2})", ""}, {"3", "", "4"}}},
        PathCase{ItemsDocument, "{}|data|items", 2, {"a", "b.c", "d"},
                 {{"1", "2", ""}, {"3", "", "4"}}},
        // An index picks one element.
        PathCase{ItemsDocument, "{}|data|items^0", 1, {"a", "b"}, {{"1", R"({"c":2})"}}},
        PathCase{ItemsDocument, "{}|data|items^1", 1, {"a", "d"}, {{"3", "4"}}},
        // An array of scalars is one column holding its JSON text.
        PathCase{R"({"values": [1, 2, 3]})", "{}|values", 1, {"values"}, {{"[1,2,3]"}}},
        PathCase{R"({"list": []})", "{}|list", 1, {"list"}, {{"[]"}}},
        // A scalar is one column named after the last segment.
        PathCase{R"({"n": 1.50})", "{}|n", 1, {"n"}, {{"1.50"}}},
        // Names differing only in case share the later value.
        PathCase{R"({"a": 1, "A": 2})", "{}", 1, {"a", "A"}, {{"2", "2"}}},
        PathCase{"{\"\u00c4x\u212a\": 1, \"\u00e4Xk\": 2}", "{}", 1,
                 {QString::fromUtf8("\u00c4x\u212a"), QString::fromUtf8("\u00e4Xk")}, {{"2", "2"}}},
        // A missing member is no error: one row without columns.
        PathCase{R"({"a": 1})", "{}|nothing", 1, {}, {{}}},
        // An index on a value that is no array is ignored.
        PathCase{R"({"o": {"x": 1}})", "{}|o^5", 1, {"x"}, {{"1"}}},
        // A root array read in record mode, values of every kind as text.
        PathCase{R"([{"s": "t", "z": null, "b": false}, {"s": "u", "z": [1, {"k": "v/w"}]}])", "[]", 1,
                 {"s", "z", "b"}, {{"t", "null", "false"}, {"u", R"([1,{"k":"v\/w"}])", ""}}},
        // Deep flattening joins names with "." and stops at the sublevel.
        PathCase{R"({"r": {"p": {"q": {"s": 1}}, "t": 2}})", "{}|r", 2, {"p.q", "t"}, {{R"({"s":1})", "2"}}},
        PathCase{R"({"r": {"p": {"q": {"s": 1}}, "t": 2}})", "{}|r", 3, {"p.q.s", "t"}, {{"1", "2"}}},
        // A nested array of objects gives the members of element 0 only,
        // its column names from its elements.
        PathCase{R"({"r": [{"l": [{"x": 1}, {"y": 2}]}]})", "{}|r", 2, {"l.x", "l.y"}, {{"1", ""}}}));

// Builds a root array of twelve objects {"id": i}; element 9, the tenth, adds "tenth" and element
// 10, the eleventh, adds "eleventh". Only "tenth" becomes a column, since names come from elements
// 0 to 9.
TEST_F(JsonReaderTest, ColumnNamesComeFromTheFirstTenElementsOnly)
{
    QByteArray document = "[";
    for (int i = 0; i < 12; ++i) {
        // A comma goes before every element but the first, so the array stays valid JSON.
        if (i > 0)
            document += ",";
        document += QByteArray("{\"id\": ") + QByteArray::number(i);
        if (i == 9)
            document += ", \"tenth\": 1";
        if (i == 10)
            document += ", \"eleventh\": 1";
        document += "}";
    }
    document += "]";
    auto reader = Files.Open(document, QStringLiteral("[]"));
    EXPECT_EQ(ColumnNames(*reader), QStringList({"id", "tenth"}));
    // More elements than the columns were read from: counted when they end.
    EXPECT_EQ(reader->RowCount(), TDataReader::UnknownRowCount);
    EXPECT_EQ(ReadRows(*reader).size(), 12);
    // Once all twelve rows have been read, the count turns from UnknownRowCount into the rows
    // seen.
    EXPECT_EQ(reader->RowCount(), 12);
}

// "Id" is seen first and names the column; the second element's "id" fills that same column, so 1
// and 2 share it and "x" is the second column.
TEST_F(JsonReaderTest, ArrayElementNamesDifferingInCaseMakeOneColumn)
{
    auto reader = Files.Open(R"([{"Id": 1}, {"id": 2, "x": 3}])", QStringLiteral("[]"));
    EXPECT_EQ(ColumnNames(*reader), QStringList({"Id", "x"}));
    EXPECT_EQ(ReadRows(*reader), Rows({{"1", ""}, {"2", "3"}}));
}

// An empty path and "[]" both read the line file as records, and the "# export" line gives no row.
// ChildNames gives the single child "{}", as the child cases do for an array of objects.
TEST_F(JsonReaderTest, RecordModeReadsEveryRecordOfAOneLineFile)
{
    for (const QString& path : {QString(), QStringLiteral("[]")}) {
        auto reader = Files.Open(OneLineRecords, path);
        // "extra" only the second record has is a column all the same.
        EXPECT_EQ(ColumnNames(*reader), QStringList({"id", "name", "extra"}));
        EXPECT_EQ(ReadRows(*reader), Rows({{"1", "x", ""}, {"2", "y", "true"}, {"3", "z", ""}}));
        EXPECT_EQ(reader->ChildNames(), QStringList({"{}"}));
    }
}

// The same records as a JSON array, one object per line, and pretty-printed
// objects one after another.
enum class RecordLayout { Array, OneLine, Pretty };

// Joins record texts in one layout. Array puts "[" before the first record, ",\n" before each
// later one and "]" at the end. OneLine ends each record with a newline. Pretty drops the first
// and last character of each record, which must be its braces, and puts the trimmed members on a
// line between "{" and "}" lines, so {"id": 1} becomes "{\n  \"id\": 1\n}\n".
QByteArray LayOut(const QList<QByteArray>& records, RecordLayout layout)
{
    QByteArray text;
    for (const QByteArray& record : records) {
        switch (layout) {
        case RecordLayout::Array:
            text += (text.isEmpty() ? "[" : ",\n") + record;
            break;
        case RecordLayout::OneLine:
            text += record + "\n";
            break;
        case RecordLayout::Pretty:
            text += "{\n  " + record.mid(1, record.size() - 2).trimmed() + "\n}\n";
            break;
        }
    }
    return layout == RecordLayout::Array ? text + "]" : text;
}

// The same twelve records as the array in ColumnNamesComeFromTheFirstTenElementsOnly, ids 0 to 11,
// so the first-ten rule can be checked in every layout.
QList<QByteArray> TwelveRecordsNamingTheTenthAndEleventh()
{
    QList<QByteArray> records;
    for (int i = 0; i < 12; ++i) {
        QByteArray record = "{\"id\": " + QByteArray::number(i);
        if (i == 9)
            record += ", \"tenth\": 1";
        if (i == 10)
            record += ", \"eleventh\": 1";
        records.append(record + "}");
    }
    return records;
}

// Name also becomes the gtest parameter name through the suite's name generator, so it must be a
// unique identifier within the suite.
struct LayoutCase {
    const char* Name;
    QList<QByteArray> Records;
    int Sublevel;
    QStringList Columns;
    Rows ExpectedRows;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.Name;
}

class JsonReaderLayoutTest : public JsonReaderTest, public ::testing::WithParamInterface<LayoutCase> {};

// Every layout is written to its own file; SCOPED_TRACE prints the laid-out text, so a failure
// shows which layout differed.
TEST_P(JsonReaderLayoutTest, EveryLayoutGivesTheSameColumnsAndRows)
{
    const LayoutCase& c = GetParam();
    for (const RecordLayout layout : {RecordLayout::Array, RecordLayout::OneLine, RecordLayout::Pretty}) {
        const QByteArray text = LayOut(c.Records, layout);
        SCOPED_TRACE(text.toStdString());
        auto reader = Files.Open(text, QStringLiteral("[]"), c.Sublevel);
        EXPECT_EQ(ColumnNames(*reader), c.Columns);
        EXPECT_EQ(ReadRows(*reader), c.ExpectedRows);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, JsonReaderLayoutTest,
    ::testing::Values(
        // A member the first record lacks is a column, read from the
        // records that have it.
        LayoutCase{"LaterMember", {R"({"id": 1})", R"({"id": 2, "note": "x"})"}, 1, {"id", "note"},
                   {{"1", ""}, {"2", "x"}}},
        // Names in the order first seen over the records.
        LayoutCase{"FirstSeenOrder", {R"({"b": 1})", R"({"a": 2, "b": 3})", R"({"c": 4, "a": 5})"}, 1,
                   {"b", "a", "c"}, {{"1", "", ""}, {"3", "2", ""}, {"", "5", "4"}}},
        // Names differing only in case make one column.
        LayoutCase{"CaseOfNames", {R"({"Id": 1})", R"({"id": 2, "x": 3})"}, 1, {"Id", "x"},
                   {{"1", ""}, {"2", "3"}}},
        // Nested members a later record adds are flattened like the others.
        LayoutCase{"NestedLaterMember", {R"({"a": {"b": 1}})", R"({"a": {"c": 2}, "d": 3})"}, 2,
                   {"a.b", "a.c", "d"}, {{"1", "", ""}, {"", "2", "3"}}},
        // The first ten records name the columns.
        LayoutCase{"FirstTenRecords", TwelveRecordsNamingTheTenthAndEleventh(), 1, {"id", "tenth"},
                   {{"0", ""}, {"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}, {"7", ""},
                    {"8", ""}, {"9", "1"}, {"10", ""}, {"11", ""}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.Name); });

// Drives the reader through TJsonSourceOptions, with saved column indexes 0, 2 and 3 named "id",
// "eleventh" and "FileName". "eleventh" appears only in record 10, past the ten records that name
// columns, yet that record must still give its value.
TEST_F(JsonReaderTest, ASelectedColumnIsReadFromRecordsPastTheFirstTen)
{
    for (const RecordLayout layout : {RecordLayout::Array, RecordLayout::OneLine, RecordLayout::Pretty}) {
        TJsonSourceOptions source;
        source.SourceFile = Files.Write(LayOut(TwelveRecordsNamingTheTenthAndEleventh(), layout));
        SCOPED_TRACE(source.SourceFile.toStdString());
        source.SetDataItem(QStringLiteral("[]"));
        source.MapColumns = true;
        // The file name column stays the file's name.
        source.FileNameAsColumn = true;
        // A session keeps the chosen columns' places and names.
        source.SelectedIndexes = QList<int>({0, 2, 3});
        source.SelectedNames = QStringList({"id", "eleventh", "FileName"});
        // PrepareConvert runs before GetReader, and the reader is then opened and put on row 1
        // before any rows are read.
        source.PrepareConvert();
        TDataReader& reader = source.GetReader();
        reader.Open();
        reader.GotoIndex(1);
        const Rows rows = ReadRows(reader);
        const QString fileName = QFileInfo(source.SourceFile).fileName();
        ASSERT_EQ(rows.size(), 12);
        // rows[9] is record id 9, which lacks "eleventh" and so reads empty; rows[10] is id 10,
        // which carries it as 1; both end with the file's bare name.
        EXPECT_EQ(rows[9], QStringList({"9", "", fileName}));
        EXPECT_EQ(rows[10], QStringList({"10", "1", fileName}));
    }
}

// The middle line fails to parse, yet the third line still adds "b" to the names. The first Next
// throws on the broken line, and the next call moves on to the third record.
TEST_F(JsonReaderTest, ABrokenRecordDoesNotHideTheNamesOfTheRecordsAfterIt)
{
    auto reader = Files.Open("{\"a\": 1}\nnot json\n{\"a\": 2, \"b\": 3}\n", QStringLiteral("[]"));
    EXPECT_EQ(ColumnNames(*reader), QStringList({"a", "b"}));
    EXPECT_EQ(RowValues(*reader), QStringList({"1", ""}));
    EXPECT_THROW(reader->Next(), Exception);
    reader->Next();
    EXPECT_EQ(RowValues(*reader), QStringList({"2", "3"}));
}

// The index counts from 0, as "items^0" does, so "[]^1" picks the second line, id 2, while the
// columns still come from all records.
TEST_F(JsonReaderTest, FirstSegmentIndexPicksARecordOfALineLayout)
{
    auto reader = Files.Open(OneLineRecords, QStringLiteral("[]^1"));
    EXPECT_EQ(ColumnNames(*reader), QStringList({"id", "name", "extra"}));
    EXPECT_EQ(ReadRows(*reader), Rows({{"2", "y", "true"}}));
}

// Runs for a one-line file and for an array file. A second reader must repeat the rows of a first
// reader that read to the end, and a third reader opened on "[]^2" in the middle of the second's
// reading must not move its position.
TEST_F(JsonReaderTest, RowsDoNotDependOnAnotherReaderOfTheSameFile)
{
    const QString oneLine = Files.Write(OneLineRecords);
    const QString array = Files.Write(R"([{"v": 1}, {"v": 2}, {"v": 3}])");
    for (const QString& path : {oneLine, array}) {
        auto first = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"));
        const Rows expected = ReadRows(*first);
        // The second reader shares the record reader the first one left at
        // the end of the file; a third moves it while the second reads.
        auto second = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"));
        EXPECT_EQ(ReadRows(*second), expected);
        second->Open();
        // Row 1 is taken before the third reader opens and the rest after it, so the joined rows
        // equal expected only if the second reader kept its place.
        Rows interleaved{RowValues(*second)};
        auto third = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]^2"));
        second->Next();
        interleaved.append(ReadRows(*second));
        EXPECT_EQ(interleaved, expected);
        // GotoIndex counts rows from 1, so index 2 gives expected[1].
        second->GotoIndex(2);
        EXPECT_EQ(RowValues(*second), expected[1]);
    }
}

// Row numbers start at 1 and GotoIndex can go back: from row 3 it returns to row 1, and Next then
// gives row 2.
TEST_F(JsonReaderTest, GotoIndexPositionsOnARow)
{
    auto reader = Files.Open(OneLineRecords, QStringLiteral("[]"));
    reader->GotoIndex(3);
    EXPECT_EQ(reader->RowNo(), 3);
    EXPECT_EQ(RowValues(*reader), QStringList({"3", "z", ""}));
    reader->GotoIndex(1);
    EXPECT_EQ(RowValues(*reader), QStringList({"1", "x", ""}));
    reader->Next();
    EXPECT_EQ(RowValues(*reader), QStringList({"2", "y", "true"}));
}

// With two items, two Next calls leave the reader past its last row, and reading a column throws a
// message that names index 2 and the count 2.
TEST_F(JsonReaderTest, ColumnValueAfterTheLastRowIsOutOfRange)
{
    auto reader = Files.Open(ItemsDocument, QStringLiteral("{}|data|items"));
    reader->Next();
    reader->Next();
    EXPECT_FALSE(reader->HasRow());
    EXPECT_EQ(test::MessageOf([&] { reader->ColumnValueNoFileName(0); }),
              "TJsonReader.ColumnValueNoFileName row index 2 out of range, "
              "should little than 2");
}

// The parser's own exception message for the text, from which the reader's longer message is
// built.
QString ParseErrorOf(const QString& text)
{
    return MessageOf([&] { ParseString(text); });
}

TEST_F(JsonReaderTest, ALaterRecordThatFailsToParseNamesItsLine)
{
    auto reader = Files.Open("{\"a\": 1}\n# note\nnot json\n{\"a\": 2}\n", QStringLiteral("[]"));
    const QString expected = ParseErrorOf(QStringLiteral("not json")) + "\r\nCan not parse JSON on line 3";
    // Ensures the parser's part of the expected message is not empty, so the comparison checks
    // more than the line suffix.
    ASSERT_FALSE(ParseErrorOf(QStringLiteral("not json")).isEmpty());
    EXPECT_EQ(test::MessageOf([&] { reader->Next(); }), expected);
    const QString log = TDebugHelper::GetLogText();
    EXPECT_TRUE(log.contains("TJsonReader.Next, " + expected));
    EXPECT_TRUE(log.contains("Text: not json"));
    // The broken record is skipped: the next one reads.
    reader->Next();
    EXPECT_EQ(RowValues(*reader), QStringList({"2"}));
}

TEST_F(JsonReaderTest, AMultipleLineFileIsReadToItsLastObject)
{
    // Objects of different lengths: every one is read, however long the
    // first one is.
    const QByteArray text = "{\n  \"a\": 1\n}\n{\n  \"a\": 2,\n  \"b\": 3,\n  "
                            "\"c\": 4,\n  \"d\": 5,\n"
                            "  \"e\": 6,\n  \"f\": 7,\n  \"g\": 8\n}\n";
    auto reader = Files.Open(text, QStringLiteral("[]"));
    EXPECT_EQ(reader->RowCount(), 2);
    reader->Next();
    // Columns a to g come from both objects, so the second row fills all seven of them.
    EXPECT_EQ(RowValues(*reader), QStringList({"2", "3", "4", "5", "6", "7", "8"}));
    reader->Next();
    EXPECT_FALSE(reader->HasRow());
}

// The view of a value, where the reader gives one, is ColumnValue's text,
// a null text included; containers, the "FileName" column and rows past
// the end are left to ColumnValue.
TEST_F(JsonReaderTest, ValueViewsAreTheColumnValues)
{
    // Row 1 holds every kind of value: an escaped string, an empty string, a number, null, a
    // boolean, an object, an array and zero. Row 2 holds only "s" and an empty object "o", so
    // every other member is missing.
    const QByteArray text = "{\"s\": \"t\\u00e9xt\", \"e\": \"\", \"n\": -1.50, "
                            "\"z\": null, \"b\": true, "
                            "\"o\": {\"x\": [1]}, \"a\": [2, 3], \"m\": 0}\n"
                            "{\"s\": \"two\", \"o\": {}}\n";
    auto reader = Files.Open(text, QStringLiteral("[]"));
    reader->SetFileNameAsColumn(true);
    // SetFileNameAsColumn adds "FileName" after the member columns.
    ASSERT_EQ(ColumnNames(*reader), QStringList({"s", "e", "n", "z", "b", "o", "a", "m", "FileName"}));
    // Per row: a missing member is a null view; "o" is an object in both.
    const std::vector<bool> viewed[] = {{true, true, true, true, true, false, false, true, false},
                                        {true, true, true, true, true, false, true, true, false}};
    // Rows start at 1 while viewed is indexed from 0, hence row - 1. isNull is compared as well as
    // the text, because null and empty QStrings compare equal.
    for (int row = 1; row <= 2; ++row) {
        for (int column = 0; column < reader->ColumnCount(); ++column) {
            const std::optional<QStringView> view = reader->ColumnValueView(column);
            ASSERT_EQ(view.has_value(), viewed[row - 1][column]) << row << " " << column;
            if (!view)
                continue;
            const QString value = reader->ColumnValue(column);
            EXPECT_EQ(view->toString(), value) << row << " " << column;
            EXPECT_EQ(view->isNull(), value.isNull()) << row << " " << column;
        }
        reader->Next();
    }
    ASSERT_FALSE(reader->HasRow());
    // Once the rows are exhausted, no view is given for any column.
    EXPECT_FALSE(reader->ColumnValueView(0).has_value());
}

// A non-numeric index fails while Open locates the data item; the message is both thrown and
// logged under JsonReader.LocateDataItem.
TEST_F(JsonReaderTest, BadIndexInThePathFailsAtOpen)
{
    const QString path = Files.Write(R"({"items": [1]})");
    TJsonReader reader;
    reader.SetFileName(path);
    reader.SetDataItem(QStringLiteral("{}|items^x"));
    EXPECT_EQ(test::MessageOf([&] { reader.Open(); }), "'x' is not a valid integer value");
    EXPECT_TRUE(TDebugHelper::GetLogText().contains("JsonReader.LocateDataItem: 'x' is not a valid integer value"));
}

struct ChildCase {
    const char* Document;
    const char* DataItem;
    QStringList ChildNames;
};

void PrintTo(const ChildCase& c, std::ostream* os)
{
    *os << c.DataItem << " of " << c.Document;
}

class JsonReaderChildNamesTest : public JsonReaderTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(JsonReaderChildNamesTest, NamesTheChildrenOfThePathNode)
{
    auto reader = Files.Open(GetParam().Document, QString::fromUtf8(GetParam().DataItem));
    EXPECT_EQ(reader->ChildNames(), GetParam().ChildNames);
}

// An object lists its member names in document order, an array of objects gives "{}", and an array
// of scalars or a single scalar gives no children.
INSTANTIATE_TEST_SUITE_P(
    Nodes, JsonReaderChildNamesTest,
    ::testing::Values(ChildCase{R"({"b": 1, "a": {"x": 2}})", "{}", {"b", "a"}},
                      ChildCase{R"({"b": 1, "a": {"x": 2}})", "{}|a", {"x"}},
                      ChildCase{R"({"l": [{"x": 1}]})", "{}|l", {"{}"}},
                      ChildCase{R"({"l": [1, 2]})", "{}|l", {}},
                      ChildCase{R"({"l": 5})", "{}|l", {}},
                      ChildCase{R"([1, 2])", "[]", {"{}"}}));

// TestDataItem reports whether a path gives columns, and the last path it tried stays as DataItem
// even when the test fails.
TEST_F(JsonReaderTest, TestDataItemAcceptsPathsThatGiveColumns)
{
    TJsonReader reader;
    reader.SetFileName(Files.Write(ItemsDocument));
    EXPECT_TRUE(reader.TestDataItem(QStringLiteral("{}|data|items")));
    EXPECT_FALSE(reader.TestDataItem(QStringLiteral("{}|data|missing")));
    EXPECT_EQ(reader.DataItem(), "{}|data|missing");
}

// The default is the first member name "data", and DataItem still reads "{}" afterwards. A root
// array of scalars offers no item, so the call throws.
TEST_F(JsonReaderTest, DefaultDataItemIsTheFirstMember)
{
    TJsonReader reader;
    reader.SetFileName(Files.Write(R"({"data": {"items": []}, "other": 1})"));
    EXPECT_EQ(reader.GetDefaultDataItem(), "data");
    EXPECT_EQ(reader.DataItem(), "{}");

    TJsonReader scalars;
    scalars.SetFileName(Files.Write("[1, 2]"));
    EXPECT_THROW(scalars.GetDefaultDataItem(), Exception);
}

TEST(JsonValueTextTest, GivesTheTextOfEachKind)
{
    const auto root = ParseString(QStringLiteral(
            R"({"n": null, "s": "t\"x", "d": 1.50, "t": true, "f": false,
        "o": {"a": [1, "\u4e2d"]}})"));
    const TJsonRef ref(root);
    EXPECT_EQ(ValueText(ref.Items(u"n").Value()), "null");
    EXPECT_EQ(ValueText(ref.Items(u"s").Value()), "t\"x");
    EXPECT_EQ(ValueText(ref.Items(u"d").Value()), "1.50");
    EXPECT_EQ(ValueText(ref.Items(u"t").Value()), "true");
    EXPECT_EQ(ValueText(ref.Items(u"f").Value()), "false");
    EXPECT_EQ(ValueText(ref.Items(u"o").Value()), R"({"a":[1,"\u4E2D"]})");
    EXPECT_EQ(ValueText(ref.Items(u"missing").Value()), "Undefined");
}

}  // namespace
}  // namespace quillmar::test

// The array of records of a whole document is read element by element: the
// rows must be those of the document parsed whole, which is how the same
// file reads once the wizard's tree has parsed it (the cache then holds it).

#include "JsonReaderTestSupport.h"

#include "foundation/Exceptions.h"
#include "json/JsonNodeCache.h"
#include "json/JsonObjectReaderWhole.h"
#include "json/JsonParser.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

// Everything the conversion loop gets from a reader, rows and errors in
// their order.
struct TReading {
    QString OpenError;
    int RowCount = 0;
    QStringList Columns;
    QStringList ChildNames;
    QList<QStringList> Rows;
    QStringList Errors;

    bool operator==(const TReading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TReading& reading)
{
    out << "open error: " << reading.OpenError.toStdString() << "\nrow count: " << reading.RowCount
        << "\ncolumns: " << reading.Columns.join(u'|').toStdString() << "\n";
    for (const QStringList& row : reading.Rows)
        out << "row: " << row.join(u'|').toStdString() << "\n";
    for (const QString& error : reading.Errors)
        out << "error: " << error.toStdString() << "\n";
    return out;
}

// Reads the file as the conversion loop does: open, go to the first row,
// then the rows while the first count allows, a failing row counted as an
// error of its own.
TReading Read(const QString& path, const QString& dataItem, int sublevel)
{
    TReading reading;
    TJsonReader reader;
    reader.SetDataItem(dataItem);
    reader.SetSublevel(sublevel);
    try {
        reader.SetFileName(path);
        reader.Open();
    } catch (const Exception& error) {
        reading.OpenError = QString(error.Message()).replace(path, QStringLiteral("<file>"));
        return reading;
    }
    reading.RowCount = reader.RowCount();
    reading.Columns = ColumnNames(reader);
    reading.ChildNames = reader.ChildNames();
    if (reading.RowCount > 0)
        reader.GotoIndex(1);
    while (reader.HasRow() && reader.RowNo() <= reading.RowCount) {
        reading.Rows.append(RowValues(reader));
        for (;;) {
            const int before = reader.RowNo();
            try {
                reader.Next();
                break;
            } catch (const Exception& error) {
                if (reader.RowNo() == before)
                    throw;
                reading.Errors.append(QStringLiteral("Row %1: %2")
                                          .arg(reader.RowNo())
                                          .arg(QString(error.Message()).replace(path, QStringLiteral("<file>"))));
                if (!reader.HasRow())
                    break;
            }
        }
    }
    return reading;
}

class JsonStreamedArrayTest : public ::testing::Test {
protected:
    // A fresh copy of the document, so that no earlier reading has put it
    // in the cache.
    QString Write(const QByteArray& text) { return Files.Write(text); }

    // The document read element by element (the cache then holds no reader
    // for it) and, from another copy that the cache parsed first, read from
    // the whole tree.
    void ReadBothWays(const QByteArray& text, const QString& dataItem, int sublevel, TReading& streamed,
                      TReading& whole, bool& wasStreamed)
    {
        const QString path = Write(text);
        streamed = Read(path, dataItem, sublevel);
        wasStreamed = !TJsonNodeCache::Get(path);
        const QString copy = Write(text);
        try {
            TJsonNodeCache::ReaderForFile(copy)->Root();
        } catch (const Exception& error) {
            whole.OpenError = QString(error.Message()).replace(copy, QStringLiteral("<file>"));
            return;
        }
        whole = Read(copy, dataItem, sublevel);
    }

    JsonDocumentFiles Files;
};

// Every JSON file of the test data, under every data item its top-level
// members give and at two sublevels: where the whole read succeeds, the
// streamed one gives the same rows.
TEST_F(JsonStreamedArrayTest, StreamedArraysReadAsTheWholeDocumentOnTheTestCorpus)
{
    const QString root = QStringLiteral(QUILLMAR_TEST_DATA_DIR);
    int compared = 0;
    int streamedCount = 0;
    for (const QString& folder : {QStringLiteral("json/data"), QStringLiteral("e2e/cases")}) {
        QDirIterator files(QDir(root).filePath(folder), {QStringLiteral("*.json")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
            const QByteArray bytes = file.readAll();
            QStringList dataItems = {QStringLiteral("[]"), QStringLiteral("{}")};
            std::unique_ptr<TdwsJSONValue> document;
            try {
                document = ParseFile(source);
            } catch (const Exception&) {
                // Not a document: its items above are enough.
            }
            const TJsonRef top(document.get());
            for (int i = 0; i < top.ElementCount() && top.Kind() == TdwsJSONValueKind::Object; ++i) {
                dataItems.append(QStringLiteral("{}|") + top.Names(i));
                const TJsonRef member = top.Elements(i);
                for (int j = 0; j < member.ElementCount() && member.Kind() == TdwsJSONValueKind::Object; ++j)
                    dataItems.append(QStringLiteral("{}|") + top.Names(i) + u'|' + member.Names(j));
            }
            for (const QString& dataItem : std::as_const(dataItems)) {
                for (int sublevel : {1, 2}) {
                    SCOPED_TRACE(source.toStdString() + " " + dataItem.toStdString() + " sublevel "
                                 + std::to_string(sublevel));
                    TReading streamed;
                    TReading whole;
                    bool wasStreamed = false;
                    ReadBothWays(bytes, dataItem, sublevel, streamed, whole, wasStreamed);
                    if (!whole.OpenError.isEmpty())
                        continue;
                    EXPECT_EQ(streamed, whole);
                    ++compared;
                    streamedCount += wasStreamed ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(compared, 100);
    EXPECT_GT(streamedCount, 10);
}

struct TStreamCase {
    const char* name;
    QByteArray text;
    const char* dataItem;
    int sublevel;
    bool streamed;
};

// Documents of the shapes that stream, and of those that do not, read the
// same both ways.
TEST_F(JsonStreamedArrayTest, EdgeCasesReadAsTheWholeDocument)
{
    const TStreamCase cases[] = {
        {"empty root array", "[]", "[]", 1, false},
        {"empty data array", "{\"data\": []}", "{}|data", 1, false},
        {"array of numbers", "{\"data\": [1, 2]}", "{}|data", 1, false},
        {"one element", "[{\"a\": 1}]", "[]", 1, true},
        {"one element by {}", "[{\"a\": 1}]", "{}", 1, true},
        {"elements over lines", "[\n  {\n    \"a\": 1\n  },\n  {\n    \"a\": 2, \"b\": \"x\"\n  }\n]\n", "[]", 1, true},
        {"trailing comma", "[{\"a\": 1}, {\"a\": 2},]", "[]", 1, true},
        {"nested arrays, sublevel 1", "[{\"a\": [1, [2]], \"b\": [{\"c\": 1}, {\"c\": 2}]}, {\"a\": [], \"b\": [{\"c\": 3}]}]",
         "[]", 1, true},
        {"nested arrays, sublevel 2", "[{\"a\": [1, [2]], \"b\": [{\"c\": 1}, {\"c\": 2}]}, {\"a\": [], \"b\": [{\"c\": 3}]}]",
         "[]", 2, true},
        {"flattened, sublevel 1", "{\"data\": [{\"a\": {\"b\": 1, \"c\": {\"d\": 2}}}, {\"e\": 3}]}", "{}|data", 1, true},
        {"flattened, sublevel 2", "{\"data\": [{\"a\": {\"b\": 1, \"c\": {\"d\": 2}}}, {\"e\": 3}]}", "{}|data", 2, true},
        {"flattened, sublevel 3", "{\"data\": [{\"a\": {\"b\": 1, \"c\": {\"d\": 2}}}, {\"e\": 3}]}", "{}|data", 3, true},
        {"element index", "{\"data\": [{\"a\": 1}, {\"a\": 2}]}", "{}|data^1", 1, false},
        {"member path", "{\"x\": {\"data\": [{\"a\": 1}]}, \"y\": {\"data\": [{\"a\": 2}, {\"a\": 3}]}}", "{}|y|data", 1,
         true},
        {"members around the array",
         "{\"meta\": {\"s\": \"]}\\\"[{\", \"n\": [1, {\"k\": \"}\"}]}, \"data\": [{\"a\": \"[{\\\"}\"}], \"after\": [1, 2]}",
         "{}|data", 1, true},
        {"comments and shell values",
         "// head\n[ /* c */ {\"d\": ISODate(\"2020-01-02T03:04:05Z\"), \"n\": NumberLong(5)}, // x\n"
         " {\"d\": ObjectId(\"5f1d\") /* ] */, \"e\": \"/*\"}\n]\n# done\n",
         "[]", 1, true},
        {"byte-order mark and unicode", "\xEF\xBB\xBF[{\"n\": \"Zo\xC3\xAB \xE4\xB8\xAD\"}, {\"n\": \"\\u00e9\"}]", "[]", 1, true},
        {"text after the array", "[{\"a\": 1}, {\"a\": 2}]\nextra\n", "[]", 1, true},
        {"scalar among the elements", "[{\"a\": 1}, 5]", "[]", 1, true},
    };
    for (const TStreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        TReading streamed;
        TReading whole;
        bool wasStreamed = false;
        ReadBothWays(c.text, QString::fromLatin1(c.dataItem), c.sublevel, streamed, whole, wasStreamed);
        EXPECT_EQ(wasStreamed, c.streamed);
        // Where the whole read puts the element's own text, it puts the
        // array's: the streamed read cannot hold a huge array as one value.
        if (QByteArray(c.name) == "scalar among the elements") {
            EXPECT_EQ(streamed.Rows, QList<QStringList>({{"1", ""}, {"", "5"}}));
            continue;
        }
        EXPECT_EQ(streamed, whole);
    }
}

TEST_F(JsonStreamedArrayTest, TextAfterALongArrayEndsTheRowsWithTheMessageOfTheWholeRead)
{
    QByteArray text = "{\"data\": [\n";
    for (int i = 0; i < 20; ++i)
        text += "{\"a\": " + QByteArray::number(i) + "},\n";
    text += "{\"a\": 20}]}\n}\n";
    const QString path = Write(text);
    const TReading streamed = Read(path, QStringLiteral("{}|data"), 1);
    EXPECT_EQ(streamed.Rows.size(), 21);
    // The parser names the place of the text that follows the document.
    EXPECT_EQ(streamed.Errors, QStringList({"Row 22: File \"<file>\": Unexpected text after the end of the JSON value, "
                                            "at line 23, col 1 (offset 233)"}));
    try {
        TJsonNodeCache::ReaderForFile(path);
        FAIL() << "the whole read accepted the text";
    } catch (const Exception& error) {
        EXPECT_EQ(streamed.Errors.first(),
                  QStringLiteral("Row 22: ") + QString(error.Message()).replace(path, QStringLiteral("<file>")));
    }
}

// Past the records that name the columns, a broken element is a row that
// fails, as a broken line is; the others load.
TEST_F(JsonStreamedArrayTest, ABrokenElementIsOneFailingRowNamingItsLine)
{
    QByteArray text = "[\n{\"a\": 1, \"b\": []},\n";
    for (int i = 2; i <= 11; ++i)
        text += "{\"a\": " + QByteArray::number(i) + "},\n";
    text += "{\"a\": },\n{\"a\": 13, \"b\": [1, {\"c\": \"]\"}]}\n]\n";
    const QString path = Write(text);
    const TReading streamed = Read(path, QStringLiteral("[]"), 1);
    EXPECT_EQ(streamed.Columns, QStringList({"a", "b"}));
    ASSERT_EQ(streamed.Rows.size(), 12);
    EXPECT_EQ(streamed.Rows.last(), QStringList({"13", "[1,{\"c\":\"]\"}]"}));
    EXPECT_EQ(streamed.Errors, QStringList({"Row 12: Missing element value, at line 1, col 7\r\nCan not parse JSON on line 13"}));
    EXPECT_EQ(TJsonNodeCache::Get(path), nullptr);
}

// A document broken within the records that name the columns is read whole
// and refused as a whole, as before; one whose array comes again after its
// first records reads the last one, as before.
TEST_F(JsonStreamedArrayTest, ADocumentBrokenInItsFirstRecordsIsRefusedAsAWhole)
{
    const QByteArray texts[] = {
        "{\"data\":\n [{\"a\" 1}, {\"a\": 2}]}",
        "[\n{\"a\": 1},\n{\"a\": 2}\n{\"a\": 3}\n]",
        "{\"data\": [{\"a\": 1}],\n \"data\": [{\"a\": 2}]}",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        TReading streamed;
        TReading whole;
        bool wasStreamed = false;
        ReadBothWays(text, QStringLiteral("{}|data"), 1, streamed, whole, wasStreamed);
        if (text.startsWith('['))
            ReadBothWays(text, QStringLiteral("[]"), 1, streamed, whole, wasStreamed);
        EXPECT_EQ(streamed, whole);
    }
}

TEST_F(JsonStreamedArrayTest, BrokenStructureAfterAnElementEndsTheRows)
{
    QByteArray text = "[\n";
    for (int i = 0; i < 12; ++i)
        text += "{\"a\": " + QByteArray::number(i) + "},\n";
    text += "{\"a\": 12}}\n]\n";
    const TReading streamed = Read(Write(text), QStringLiteral("[]"), 1);
    EXPECT_EQ(streamed.Rows.size(), 13);
    EXPECT_EQ(streamed.Errors,
              QStringList({"Row 14: Invalid array termination character \"}\", at line 14, col 11 (offset 134)"}));
}

// The whole document would take the later member of the name; the streamed
// read has read the first array by then, and says so instead of loading
// the wrong records without a word.
TEST_F(JsonStreamedArrayTest, AMemberThatComesAgainAfterALongArrayEndsTheRows)
{
    QByteArray text = "{\"data\": [";
    for (int i = 1; i <= 12; ++i)
        text += (i > 1 ? ", " : "") + QByteArray("{\"a\": ") + QByteArray::number(i) + "}";
    text += "],\n \"data\": [{\"a\": 2}]}";
    const TReading streamed = Read(Write(text), QStringLiteral("{}|data"), 1);
    EXPECT_EQ(streamed.Rows.size(), 12);
    EXPECT_EQ(streamed.Errors,
              QStringList({QStringLiteral("Row 13: The member \"data\" comes again after the array that was read, at "
                                          "line 2, col 2 (offset %1)")
                               .arg(text.indexOf("\n \"data\"") + 2)}));
}

}  // namespace
}  // namespace quillmar::test

// Every record of a source reaches the rows, or is reported: irregular
// lines in line layouts, objects of different lengths, files without data,
// deep nesting, UTF-16 without a byte-order mark, a file that shrinks while
// it is read.
#include "JsonReaderTestSupport.h"

#include "foundation/BlockTextReader.h"
#include "foundation/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

using Rows = QList<QStringList>;

// Reads every row with the path "[]"; a row that fails to read is noted by
// the line its message names and skipped, as the conversion loop does.
struct ReadOutcome {
    // Values of each row read, in reading order.
    Rows ReadRows;
    QStringList Errors;
};

// Takes the current row, then calls Next until it succeeds. A throw records the message and tries
// again, because the failing record is passed over. When Next fails with no row left, the loop
// stops, so a broken last record ends the reading.
ReadOutcome ReadAll(TJsonReader& reader)
{
    ReadOutcome outcome;
    while (reader.HasRow()) {
        outcome.ReadRows.append(RowValues(reader));
        for (;;) {
            try {
                reader.Next();
                break;
            } catch (const Exception& error) {
                // section with -1 keeps the text after the last "\r\n", dropping the parser's part
                // of the message.
                outcome.Errors.append(error.Message().section(QStringLiteral("\r\n"), -1));
                if (!reader.HasRow())
                    break;
            }
        }
    }
    return outcome;
}

struct LinesCase {
    const char* Name;
    const char* Text;
    Rows ExpectedRows;
    QStringList ExpectedErrors;
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.Name;
}

class JsonRecordsToTheEndTest : public ::testing::TestWithParam<LinesCase> {
protected:
    JsonDocumentFiles Files;
};

// Failed records still count as rows: TruncatedLastRecord reads three rows and reports one error,
// so its count is four.
TEST_P(JsonRecordsToTheEndTest, EveryRecordIsReadOrReportedWithItsLine)
{
    auto reader = Files.Open(GetParam().Text, QStringLiteral("[]"));
    const ReadOutcome outcome = ReadAll(*reader);
    EXPECT_EQ(outcome.ReadRows, GetParam().ExpectedRows);
    EXPECT_EQ(outcome.Errors, GetParam().ExpectedErrors);
    // Once read to the end, the row count is the rows there were.
    EXPECT_EQ(reader->RowCount(), outcome.ReadRows.size() + outcome.Errors.size());
}

// Column "a" of records 1 to 3, for the cases that lose no record.
const Rows ThreeRows{{"1"}, {"2"}, {"3"}};

INSTANTIATE_TEST_SUITE_P(
    Layouts, JsonRecordsToTheEndTest,
    ::testing::Values(
        LinesCase{"BlankLine", "{\"a\": 1}\n\n{\"a\": 2}\n{\"a\": 3}\n", ThreeRows, {}},
        LinesCase{"NoteAfterARecord", "{\"a\": 1}\n// note\n{\"a\": 2}\n# more\n{\"a\": 3}\n", ThreeRows, {}},
        LinesCase{"BlankLinesAtTheEnd", "{\"a\": 1}\n{\"a\": 2}\n{\"a\": 3}\n\n\n  \n", ThreeRows, {}},
        LinesCase{"TruncatedLastRecord", "{\"a\": 1}\n{\"a\": 2}\n{\"a\": 3}\n{\"a\": ", ThreeRows,
                  {"Can not parse JSON on line 4"}},
        LinesCase{"StrayText", "{\"a\": 1}\nhello\n{\"a\": 2}\n{\"a\": 3}\n", ThreeRows, {"Can not parse JSON on line 2"}},
        LinesCase{"BrokenSeventhLine",
                  "{\"a\": 1}\n{\"a\": 2}\n{\"a\": 3}\n{\"a\": 4}\n{\"a\": 5}\n{\"a\": 6}\noops\n{\"a\": 8}\n",
                  Rows{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"8"}}, {"Can not parse JSON on line 7"}},
        // A second object on a record's line would be lost.
        LinesCase{"TwoObjectsOnALine", "{\"a\": 1}\n{\"a\": 2} {\"a\": 9}\n{\"a\": 3}\n", Rows{{"1"}, {"3"}},
                  {"Can not parse JSON on line 2"}},
        LinesCase{"LongerFirstObject",
                  "{\n  \"a\": 1,\n  \"b\": 0,\n  \"c\": 0,\n  \"d\": 0\n}\n{\n  \"a\": 2\n}\n{\n  \"a\": 3\n}\n"
                  "{\n  \"a\": 4\n}\n{\n  \"a\": 5\n}\n",
                  Rows{{"1", "0", "0", "0"}, {"2", "", "", ""}, {"3", "", "", ""}, {"4", "", "", ""}, {"5", "", "", ""}},
                  {}},
        LinesCase{"ShorterFirstObject",
                  "{\n  \"a\": 1\n}\n{\n  \"a\": 2,\n  \"b\": 0,\n  \"c\": 0\n}\n{\n  \"a\": 3,\n\n  \"b\": 0\n}\n",
                  Rows{{"1", "", ""}, {"2", "0", "0"}, {"3", "0", ""}}, {}}),
    [](const ::testing::TestParamInfo<LinesCase>& param) { return std::string(param.param.Name); });

TEST_F(JsonRecordsToTheEndTest, StrayTextBetweenPrettyObjectsIsReportedWithTheRecordsFirstLine)
{
    auto reader = Files.Open("{\n  \"a\": 1\n}\n{\n  \"a\": 2\n}\nstray\n{\n  \"a\": 3\n}\n", QStringLiteral("[]"));
    const ReadOutcome outcome = ReadAll(*reader);
    EXPECT_EQ(outcome.ReadRows, Rows({{"1"}, {"3"}}));
    EXPECT_EQ(outcome.Errors, QStringList({"Can not parse JSON on line 4"}));
}

// Whitespace, blank lines and comment-only texts hold no record, so Open fails with the empty-file
// message naming the path.
TEST_F(JsonRecordsToTheEndTest, AFileWithoutDataIsEmpty)
{
    const char* texts[] = {"   \n\t\n  ", "\n\n", "// nothing\n# here\n", "  /* none */  "};
    for (const char* text : texts) {
        const QString path = Files.Write(text);
        EXPECT_EQ(test::MessageOf([&] { JsonDocumentFiles::OpenFile(path, QStringLiteral("[]")); }),
                  "The file is empty: " + path)
            << text;
    }
}

// One line {"id": id, "d": ...} in which "d" nests depth objects with member "x" around 1; depth 2
// gives {"id": 1, "d": {"x": {"x": 1}}}.
QByteArray NestedRecord(int id, int depth)
{
    return "{\"id\": " + QByteArray::number(id) + ", \"d\": " + QByteArray("{\"x\": ").repeated(depth) + "1"
           + QByteArray("}").repeated(depth) + "}\n";
}

// Two records nested 100000 deep. Asking for that sublevel fails at Open, and the message names
// both the limit and the sublevel asked for. At MaxFlattenedLevels the reader opens.
TEST_F(JsonRecordsToTheEndTest, DeepNestingIsRefusedBeyondTheFlattenLimitWithoutExhaustingTheStack)
{
    constexpr int Depth = 100000;
    const QString path = Files.Write(NestedRecord(1, Depth) + NestedRecord(2, Depth));
    EXPECT_EQ(test::MessageOf([&] { JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"), Depth); }),
              QStringLiteral("The JSON data nests deeper than %1 levels, the most that can be flattened into "
                                 "columns (Sublevel is %2); choose a Sublevel of at most %1")
                      .arg(TJsonReader::MaxFlattenedLevels)
                      .arg(Depth));
    // Up to the limit the levels become columns; the rest stays JSON text.
    auto reader = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"), TJsonReader::MaxFlattenedLevels);
    // The columns are "id" and the flattened "d" path.
    ASSERT_EQ(reader->ColumnCount(), 2);
    EXPECT_EQ(reader->ColumnName(1), QStringLiteral("d") + QStringLiteral(".x").repeated(TJsonReader::MaxFlattenedLevels - 1));
    reader->Next();
    EXPECT_EQ(reader->ColumnValue(0), "2");
    EXPECT_TRUE(reader->ColumnValue(1).startsWith("{\"x\":{\"x\":"));
}

// The sublevel lies past the limit, yet the reader opens. Next throws on record 2, nested 1000
// deep, and the Next after it reaches record 3, whose two columns read 3 and 1.
TEST_F(JsonRecordsToTheEndTest, ARecordNestedTooDeepIsReportedAndSkipped)
{
    auto reader = Files.Open(NestedRecord(1, 2) + NestedRecord(2, 1000) + NestedRecord(3, 2), QStringLiteral("[]"),
                             TJsonReader::MaxFlattenedLevels + 5);
    EXPECT_THROW(reader->Next(), Exception);
    reader->Next();
    EXPECT_EQ(RowValues(*reader), QStringList({"3", "1"}));
}

QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding)
{
    // Without the WriteBom flag the encoder writes no byte-order mark, so the file holds bare
    // UTF-16.
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

TEST_F(JsonRecordsToTheEndTest, Utf16WithoutByteOrderMarkIsRecognised)
{
    const QString texts[] = {
        QStringLiteral("{\"a\": \"\u00e9\"}\n{\"a\": \"\u4e2d\"}\n"),
        QStringLiteral("{\n  \"a\": \"\u00e9\"\n}\n{\n  \"a\": \"\u4e2d\"\n}\n"),
        QStringLiteral("[\n  {\"a\": \"\u00e9\"},\n  {\"a\": \"\u4e2d\"}\n]\n"),
    };
    for (const QString& text : texts) {
        // Every layout in both byte orders must decode to the same two non-ASCII values.
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            auto reader = Files.Open(Utf16(text, encoding), QStringLiteral("[]"));
            EXPECT_EQ(ReadAll(*reader).ReadRows, Rows({{QStringLiteral("\u00e9")}, {QStringLiteral("\u4e2d")}}))
                << text.toStdString();
        }
    }
}

TEST_F(JsonRecordsToTheEndTest, AFileThatShrinksWhileReadEndsTheReadingWithAMessage)
{
    // Several blocks long, so that reading goes on after the file shrank.
    const QByteArray record = "{\"id\": 1, \"pad\": \"" + QByteArray(100, 'x') + "\"}\n";
    // Enough records for three default blocks, plus 1000 more to be well past them.
    const qint64 records = 3 * TBlockTextReader::DefaultBlockSize / record.size() + 1000;
    const QString path = Files.Dir().FilePath(QStringLiteral("large.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray chunk = record.repeated(10000);
        // Whole chunks of 10000 records are written, so the count is rounded up to a multiple of
        // 10000.
        for (qint64 written = 0; written < records; written += 10000)
            ASSERT_EQ(file.write(chunk), chunk.size());
    }
    auto reader = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"));
    reader->Next();
    // The file is cut to 100 records while the reader stands on row 2.
    ASSERT_TRUE(QFile::resize(path, record.size() * 100));
    // Keeps the row of the last successful Next, to compare with RowNo after the throw.
    int rowNo = reader->RowNo();
    try {
        while (reader->HasRow()) {
            reader->Next();
            rowNo = reader->RowNo();
        }
        // Reaching the end without an exception fails the test.
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_TRUE(error.Message().contains(" became shorter while it was read")) << error.Message().toStdString();
        // The reader stays on the last row it read: the failure belongs to
        // no record, so nothing can be skipped.
        EXPECT_EQ(reader->RowNo(), rowNo);
    }
}

}  // namespace
}  // namespace quillmar::test

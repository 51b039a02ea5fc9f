#include "JsonReaderTestSupport.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "source/PartColumnDataReader.h"
#include "source/PartRowDataReader.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

using Rows = QList<QStringList>;

// Five records with the columns a, b, c.
const QByteArray FiveRows = "{\"a\": 1, \"b\": 10, \"c\": 100}\n"
                            "{\"a\": 2, \"b\": 20, \"c\": 200}\n"
                            "{\"a\": 3, \"b\": 30, \"c\": 300}\n"
                            "{\"a\": 4, \"b\": 40, \"c\": 400}\n"
                            "{\"a\": 5, \"b\": 50, \"c\": 500}\n";

class DataReaderChainTest : public ::testing::Test {
protected:
    JsonDocumentFiles Files;
};

TEST_F(DataReaderChainTest, ColumnMapSelectsAndOrdersColumns)
{
    auto inner = Files.Open(FiveRows, QStringLiteral("[]"));
    TPartColumnDataReader reader(*inner, {"2", "-1", "0"});
    EXPECT_EQ(reader.ColumnCount(), 3);
    EXPECT_EQ(ColumnNames(reader), QStringList({"c", "", "a"}));
    EXPECT_EQ(RowValues(reader), QStringList({"100", "", "1"}));
    EXPECT_EQ(reader.FilteredValue(2), "1");
    EXPECT_EQ(reader.FilteredValue(1), "");
    reader.Next();
    EXPECT_EQ(RowValues(reader), QStringList({"200", "", "2"}));
    EXPECT_EQ(reader.RowCount(), 5);
    EXPECT_EQ(reader.RowNo(), 2);
}

TEST_F(DataReaderChainTest, ColumnMapEntriesMustBeNumbers)
{
    auto inner = Files.Open(FiveRows, QStringLiteral("[]"));
    EXPECT_EQ(test::MessageOf([&] { TPartColumnDataReader reader(*inner, {"1", "b"}); }),
              "'b' is not a valid integer value");
}

TEST_F(DataReaderChainTest, AdapterHoldsTheLatestColumnSubset)
{
    auto inner = Files.Open(FiveRows, QStringLiteral("[]"));
    TPartColumnDataReaderAdapter adapter;
    TPartColumnDataReader& first = adapter.Wrap(*inner, {"1"});
    EXPECT_EQ(ColumnNames(first), QStringList({"b"}));
    TPartColumnDataReader& second = adapter.Wrap(*inner, {"0", "2"});
    EXPECT_EQ(ColumnNames(second), QStringList({"a", "c"}));
}

TEST_F(DataReaderChainTest, RowRangeExposesPartOfTheRows)
{
    auto inner = Files.Open(FiveRows, QStringLiteral("[]"));
    TPartRowDataReader reader(*inner, 3, 10);
    EXPECT_EQ(reader.RowCount(), 3);
    reader.GotoIndex(1);
    EXPECT_EQ(inner->RowNo(), 3);
    EXPECT_EQ(reader.RowNo(), 1);
    EXPECT_EQ(ReadRows(reader), Rows({{"3", "30", "300"}, {"4", "40", "400"}, {"5", "50", "500"}}));
}

TEST_F(DataReaderChainTest, RowRangeEndsBeforeTheInnerReaderWhenShorter)
{
    auto inner = Files.Open(FiveRows, QStringLiteral("[]"));
    TPartRowDataReader reader(*inner, 2, 2);
    reader.GotoIndex(1);
    EXPECT_EQ(ReadRows(reader), Rows({{"2", "20", "200"}, {"3", "30", "300"}}));
}

TEST_F(DataReaderChainTest, RowRangeCountIsLimitedAndNeverNegative)
{
    auto inner = Files.Open(FiveRows, QStringLiteral("[]"));
    const std::tuple<int, int, int> cases[] = {
        // start row, max rows, row count
        {1, 10, 5}, {1, 2, 2}, {5, 10, 1}, {6, 10, 0}, {9, 10, 0}, {2, 0, 0},
    };
    for (const auto& [start, max, expected] : cases)
        EXPECT_EQ(TPartRowDataReader(*inner, start, max).RowCount(), expected) << start << " " << max;
}

// More records than the reader reads to name the columns: their number is
// not known before they end (the file is not counted ahead). A range over
// them is as long as it may be until then, and exact from then on.
TEST_F(DataReaderChainTest, RowRangeOverRowsNotCountedAhead)
{
    QByteArray twelveRows;
    for (int i = 1; i <= 12; ++i)
        twelveRows += "{\"a\": " + QByteArray::number(i) + "}\n";
    auto inner = Files.Open(twelveRows, QStringLiteral("[]"));
    ASSERT_EQ(inner->RowCount(), TDataReader::UnknownRowCount);
    // start row, max rows, row count before and after the inner rows ended
    const std::tuple<int, int, int, int> cases[] = {
        {1, 20, 20, 12}, {1, 2, 2, 2}, {12, 10, 10, 1}, {13, 10, 10, 0}, {20, 10, 10, 0}, {2, 0, 0, 0}, {2, -1, 0, 0},
    };
    for (const auto& [start, max, unknown, known] : cases)
        EXPECT_EQ(TPartRowDataReader(*inner, start, max).RowCount(), unknown) << start << " " << max;
    // Positioning past the end finds it: the count is the rows there are.
    inner->GotoIndex(20);
    ASSERT_EQ(inner->RowCount(), 12);
    EXPECT_FALSE(inner->HasRow());
    for (const auto& [start, max, unknown, known] : cases)
        EXPECT_EQ(TPartRowDataReader(*inner, start, max).RowCount(), known) << start << " " << max;

    TPartRowDataReader range(*inner, 11, 5);
    range.GotoIndex(1);
    EXPECT_EQ(ReadRows(range), Rows({{"11"}, {"12"}}));
    EXPECT_EQ(range.RowCount(), 2);
}

TEST_F(DataReaderChainTest, FilterReadersDescribeThemselvesAndTheirInnerReader)
{
    const QString path = Files.Write(FiveRows);
    auto inner = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"));
    EXPECT_EQ(inner->DescribeReader(), "DataReader class TJsonReader\r\n Desc: From File: " + path);
    TPartColumnDataReader columns(*inner, {"0"});
    TPartRowDataReader rows(columns, 1, 5);
    EXPECT_EQ(rows.DescribeReader(), "FilterDataReader class TPartRowDataReader\r\n "
                                     "FilterDataReader class TPartColumnDataReader\r\n "
                                     "DataReader class TJsonReader\r\n Desc: From File: " + path);
    EXPECT_EQ(rows.Description(), "From File: " + path);
    EXPECT_EQ(rows.BadFileName(), inner->BadFileName());
    EXPECT_FALSE(rows.IsSequential());
    EXPECT_TRUE(rows.HasColumnNames());
}

TEST_F(DataReaderChainTest, ReopenOfAFilterOpensTheInnerReaderAgain)
{
    auto inner = Files.Open(FiveRows, QStringLiteral("[]"));
    TPartRowDataReader reader(*inner, 1, 5);
    inner->Next();
    inner->Next();
    reader.Reopen();
    EXPECT_EQ(inner->RowNo(), 1);
    inner->Next();
    reader.OpenSample(10);
    EXPECT_EQ(inner->RowNo(), 1);
}

TEST_F(DataReaderChainTest, PositionTextNamesTheRow)
{
    auto reader = Files.Open(FiveRows + FiveRows + FiveRows, QStringLiteral("[]"));
    reader->GotoIndex(4);
    EXPECT_EQ(reader->PositionText(), " Row 4");
    reader->GotoIndex(13);
    EXPECT_EQ(reader->PositionText(), " Row 13");
    reader->Next();
    EXPECT_EQ(reader->PositionText(), " Row 14");
}

class FileReaderTest : public ::testing::Test {
protected:
    TempDir Dir;
};

TEST_F(FileReaderTest, RefusesMissingAndEmptyFiles)
{
    TJsonReader reader;
    const QString missing = Dir.FilePath("missing.json");
    EXPECT_EQ(test::MessageOf([&] { reader.SetFileName(missing); }), "Can not find file: " + missing);
    const QString empty = Dir.WriteFile("empty.json", "");
    EXPECT_EQ(test::MessageOf([&] { reader.SetFileName(empty); }), "The file is empty: " + empty);
    EXPECT_EQ(reader.FileName(), "");
}

// The JSON reader finds its rows by reading them: it does not read the
// file once more to count its lines.
TEST_F(FileReaderTest, TheJsonReaderDoesNotCountTheLinesOfTheFile)
{
    TJsonReader reader;
    reader.SetFileName(Dir.WriteFile("lines.json", "{\"a\":1}\n{\"a\":2}\n{\"a\":3}"));
    EXPECT_FALSE(reader.CountsLines());
    EXPECT_EQ(reader.LineCount(), 0);
}

TEST_F(FileReaderTest, BadFileNameSitsBesideTheSource)
{
    const std::pair<const char*, const char*> cases[] = {
        {"orders.json", "orders_bad.txt"}, {"list.txt", "list_bad.csv"},  {"sheet.xls", "sheet_bad.csv"},
        {"book.xlsx", "book_bad.csv"},     {"UPPER.TXT", "UPPER_bad.txt"}, {"a.b.json", "a.b_bad.txt"},
        {"noext", "noext_bad.txt"},
    };
    for (const auto& [name, bad] : cases) {
        TJsonReader reader;
        reader.SetFileName(Dir.WriteFile(name, "{}"));
        EXPECT_EQ(reader.BadFileName(), Dir.FilePath(bad));
    }
}

TEST_F(FileReaderTest, FileNameColumnComesLast)
{
    const QString path = Dir.WriteFile("a.b.json", "{\"x\": 1, \"y\": 2}");
    auto reader = JsonDocumentFiles::OpenFile(path, QStringLiteral("{}"));
    reader->SetFileNameAsColumn(true);
    EXPECT_EQ(reader->ColumnCount(), 3);
    EXPECT_EQ(ColumnNames(*reader), QStringList({"x", "y", "FileName"}));
    EXPECT_EQ(RowValues(*reader), QStringList({"1", "2", "a.b.json"}));
    reader->SetWithoutExt(true);
    EXPECT_EQ(reader->ColumnValue(2), "a.b");
    EXPECT_EQ(reader->Columns(), QStringList({"x", "y"}));
}

TEST_F(FileReaderTest, DescribesAFileOnceAtOpen)
{
    const QString path = Dir.WriteFile("described.json", "{\"x\": 1}\n{\"x\": 2}\n{\"x\": 3}\n");
    TDebugHelper::ClearLog();
    TJsonReader reader;
    reader.SetFileName(path);
    reader.SetDataItem(QStringLiteral("[]"));
    reader.Open();
    reader.Open();
    const QString log = TDebugHelper::GetLogText();
    EXPECT_EQ(log.count("[debug]\t" + path + "\r\n"), 1);
    EXPECT_EQ(log.count(" lines\r\n"), 0);
    EXPECT_TRUE(log.contains("{\"x\": 2}"));
    EXPECT_TRUE(TDebugHelper::IsDescribed(path));
}

}  // namespace
}  // namespace quillmar::test

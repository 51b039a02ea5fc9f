/*
 * Tests how TTableStruct samples source rows into field types, date formats and numeric columns,
 * resolves auto-detect formats and keeps a parser for each database kind. It also tests the date
 * format matchers and ReadSample, which pulls a sample through a reader chain. Sample rows are
 * lists of texts matched to the column names by position. Column lookups ignore letter case.
 * SetColumnNames comes before sampling, and SetDbKind chooses the parser whose format models
 * appear.
 */
#include "foundation/Exceptions.h"
#include "values/DateFormatMatcher.h"
#include "values/OracleDateFormatParser.h"
#include "values/SourceSample.h"
#include "values/TableStruct.h"

#include "source/DataReader.h"
#include "source/PartColumnDataReader.h"
#include "support/QtPrinting.h"
#include "values/LocaleGuard.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Rows of one column each.
TSampleRows Column(std::initializer_list<const char*> values)
{
    TSampleRows rows;
    for (const char* value : values)
        rows.push_back({QString::fromUtf8(value)});
    return rows;
}

// Empty values are skipped, while a date mixed with a number falls back to ftString. Excel serials
// and yyyymm numbers stay integers, and a value beyond the 32-bit range makes the column ftFloat.
// Three fraction digits make ftTimeStamp, and a column with no values is ftString.
TEST(TableStruct, SamplesOneFieldTypePerColumn)
{
    // 300 characters are enough to make the column ftMemo.
    const QString longText(300, QLatin1Char('x'));
    const struct {
        TSampleRows Rows;
        TFieldType Expected;
    } cases[] = {
        {Column({"2021-01-05", "", "2021-02-07"}), TFieldType::ftDateTime},
        {Column({"2021-01-05", "42"}), TFieldType::ftString},  // the last value decides the mask
        {Column({"45000", "45001"}), TFieldType::ftInteger},   // "Excel Date" stays numeric
        {Column({"200101", "200102"}), TFieldType::ftInteger},
        {Column({"202101", "N/A"}), TFieldType::ftInteger},    // "yyyymm" stays numeric
        {Column({"2.5", "3"}), TFieldType::ftFloat},
        {Column({"2.5", "abc"}), TFieldType::ftString},
        {Column({"9000000000", "1"}), TFieldType::ftFloat},    // beyond 32 bits
        {{{longText}, {QStringLiteral("1")}}, TFieldType::ftMemo},
        {Column({"2021-03-04 10:20:30.123", "2021-03-04 10:20:31.456"}), TFieldType::ftTimeStamp},
        {Column({"2021-03-04 10:20:30.1"}), TFieldType::ftDateTime},  // one fraction letter is no "ff"
        {Column({"", "n/a"}), TFieldType::ftString},
        {Column({}), TFieldType::ftString},
    };
    // The same table serves every case, so each SampleFieldTypes call must set the type afresh.
    TTableStruct table;
    table.SetColumnNames({QStringLiteral("c")});
    for (size_t i = 0; i < std::size(cases); ++i) {
        table.SampleFieldTypes(cases[i].Rows);
        // Types are compared by name so that a failure prints readable text.
        EXPECT_EQ(FieldTypeName(table.FieldType(QStringLiteral("C"))), FieldTypeName(cases[i].Expected)) << "case " << i;
    }
}

TEST(TableStruct, FieldTypeListNamesEveryColumnInOrder)
{
    TTableStruct table;
    table.SetColumnNames(Texts({"when", "count", "note"}));
    table.SampleFieldTypes({Texts({"2021-01-05", "3", "x"})});
    // Entries take the form name=type, in column order and with the names' own letter case.
    EXPECT_EQ(table.FieldTypeList(), Texts({"when=ftDateTime", "count=ftInteger", "note=ftString"}));
    EXPECT_TRUE(table.IsDateTimeColumn(QStringLiteral("WHEN")));
    EXPECT_FALSE(table.IsDateTimeColumn(QStringLiteral("count")));
}

TEST(TableStruct, DecimalCommaSystemReadsItsOwnNumbers)
{
    // Under the German locale, "2,5" is read as a decimal number.
    test::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    TTableStruct table;
    table.SetColumnNames(Texts({"a", "b"}));
    table.SampleFieldTypes({Texts({"2,5", "1.5"}), Texts({"3", "x"})});
    EXPECT_EQ(table.FieldType(QStringLiteral("a")), TFieldType::ftFloat);
    EXPECT_EQ(table.FieldType(QStringLiteral("b")), TFieldType::ftString);
}

// The second row has four values and the first has two, so column c at index 2 is the first one
// the sample lacks. Each of the three methods puts its own name at the front of the same message.
TEST(TableStruct, MissingSampleColumnNamesTheFirstMissingOne)
{
    const TSampleRows rows = {Texts({"1", "2"}), Texts({"1", "2", "3", "4"})};
    TTableStruct table;
    table.SetColumnNames(Texts({"a", "b", "c", "d"}));
    const QString tail = QStringLiteral(", FieldName: c FieldIndex: 2 >  Source Column Count: 2 - 1");
    try {
        table.SampleFieldTypes(rows);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("TTableStruct.ReadSourceSampleForFieldTypes") + tail);
    }
    try {
        table.SampleDateFormats(rows);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("TTableStruct.ReadSourceSampleForToFile") + tail);
    }
    // ResolveAutoDetectFormats reads only the columns set to auto detect, so c needs that setting
    // to reach the error.
    table.DateFormats().SetValue(QStringLiteral("c"), QStringLiteral("auto detect"));
    try {
        table.ResolveAutoDetectFormats(rows);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("TTableStruct.ReadSourceSample") + tail);
    }
}

// Only stamp and day get Oracle models, and the empty second value of day is skipped. The numeric
// columns are amount (1.5e3 and -2), serial (45000, with N/A tolerated) and month (yyyymm), listed
// in column order. A1 keeps code out of that list.
TEST(TableStruct, SampleDateFormatsFindsDateAndNumericColumns)
{
    TTableStruct table;
    table.SetDbKind(QStringLiteral("Oracle"));
    table.SetColumnNames(Texts({"stamp", "day", "amount", "code", "serial", "month"}));
    table.SampleDateFormats({Texts({"2021-03-04T10:20:30Z", "04.03.2021", "1.5e3", "A1", "45000", "202101"}),
                             Texts({"2021-03-05T10:20:30Z", "", "-2", "7", "N/A", "202102"})});
    EXPECT_EQ(table.DateFormats().ToLines(),
              Texts({"stamp=YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"", "day=DD.MM.YYYY"}));
    EXPECT_EQ(table.NumericColumns(), Texts({"amount", "serial", "month"}));
}

// The auto-detect word matches in any letter case, and b's explicit format is left alone. From
// 03/04/2021, a is resolved to MM/DD/YYYY. The values of c and d are not recognised, so they get
// the default model.
TEST(TableStruct, ResolvesOnlyAutoDetectFormats)
{
    TTableStruct table;
    table.SetDbKind(QStringLiteral("Oracle"));
    table.SetColumnNames(Texts({"a", "b", "c", "d"}));
    table.DateFormats().SetValue(QStringLiteral("a"), QStringLiteral("Auto Detect"));
    table.DateFormats().SetValue(QStringLiteral("b"), QStringLiteral("DD.MM.YYYY"));
    table.DateFormats().SetValue(QStringLiteral("c"), QStringLiteral("AUTO DETECT"));
    table.DateFormats().SetValue(QStringLiteral("d"), QStringLiteral("auto detect"));
    EXPECT_TRUE(table.HasAutoDetectFormats());

    table.ResolveAutoDetectFormats({Texts({"03/04/2021", "x", "N/A", "nonsense"})});
    EXPECT_EQ(table.DateFormats().ToLines(),
              Texts({"a=MM/DD/YYYY", "b=DD.MM.YYYY", "c=YYYY-MM-DD HH24:MI:SS", "d=YYYY-MM-DD HH24:MI:SS"}));
    EXPECT_FALSE(table.HasAutoDetectFormats());
}

TEST(TableStruct, KeepsTheParserForTheSameKind)
{
    TTableStruct table;
    // Before any kind is set, the parser is not the Oracle one.
    EXPECT_EQ(dynamic_cast<TOracleDateFormatParser*>(&table.Parser()), nullptr);
    table.SetDbKind(QStringLiteral("Oracle"));
    TDateFormatParser* oracle = &table.Parser();
    EXPECT_NE(dynamic_cast<TOracleDateFormatParser*>(oracle), nullptr);
    table.SetDbKind(QStringLiteral("Oracle"));
    // Setting the same kind again keeps the same parser object, at the same address.
    EXPECT_EQ(&table.Parser(), oracle);

    table.TableName = QStringLiteral("T");
    table.LoadType = QStringLiteral("Append");
    table.SetColumnNames(Texts({"a"}));
    table.DateFormats().SetValue(QStringLiteral("a"), QStringLiteral("DD.MM.YYYY"));
    // Clear empties the names, formats and table name and sets LoadType back to Replace.
    table.Clear();
    EXPECT_TRUE(table.ColumnNames().isEmpty());
    EXPECT_TRUE(table.DateFormats().IsEmpty());
    EXPECT_TRUE(table.TableName.isEmpty());
    EXPECT_EQ(table.LoadType, QStringLiteral("Replace"));
}

TEST(DateFormatMatcher, ProposesFormatsForDateColumnsOnly)
{
    TTableStruct destination;
    destination.SetDbKind(QStringLiteral("Oracle"));
    destination.SetColumnNames(Texts({"created", "name"}));
    destination.SetFieldType(QStringLiteral("created"), TFieldType::ftDate);
    // The table matcher proposes formats only for columns whose destination type is ftDate. For
    // those it uses the destination parser's models and list.
    const TTableDateFormatMatcher tableMatcher(destination);
    const TSampleRows rows = {Texts({"13/04/2021", "N/A", "", "45000", "202101", "x"})};

    // 13 cannot be a month, so the day comes first.
    EXPECT_EQ(ProposeFormat(tableMatcher, QStringLiteral("created"), 0, rows), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(ProposeFormat(tableMatcher, QStringLiteral("name"), 0, rows), QString());
    // Columns without usable or recognisable values get the default format.
    for (int column : {1, 2, 5})
        EXPECT_EQ(ProposeFormat(tableMatcher, QStringLiteral("created"), column, rows),
                  QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
    EXPECT_EQ(ProposeFormat(tableMatcher, QStringLiteral("created"), 3, rows), QStringLiteral("EXCEL DATE"));
    EXPECT_EQ(FormatChoices(tableMatcher), destination.Parser().FormatList());

    TTableStruct file;
    // The file matcher proposes native masks, and only for the column whose value it recognises as
    // a date.
    const TFileDateFormatMatcher fileMatcher(file);
    const struct {
        int Column;
        const char* Expected;
    } fileCases[] = {{0, "dd/mm/yyyy"}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}};
    for (const auto& c : fileCases)
        EXPECT_EQ(ProposeFormat(fileMatcher, QStringLiteral("any"), c.Column, rows), QString::fromLatin1(c.Expected))
            << c.Column;

    const TDateFormatMatcher none;
    EXPECT_EQ(ProposeFormat(none, QStringLiteral("created"), 0, rows), QString());
    EXPECT_TRUE(FormatChoices(none).isEmpty());
}

// A source of fixed rows, standing in for a file reader.
class TRowsReader : public TDataReader {
public:
    TRowsReader(QStringList names, TSampleRows rows) : FNames(std::move(names)), FRows(std::move(rows)) {}

    // Opening starts again at row 1, which is 1-based. The two counters show how often the chain
    // opens and closes the source.
    void Open() override { RowNumber = 1; ++OpenCount; }
    void Close() override { ++CloseCount; }
    void GotoIndex(int n) override { RowNumber = n; }
    bool HasRow() const override { return RowNumber >= 1 && RowNumber <= static_cast<int>(FRows.size()); }
    void Next() override { ++RowNumber; }
    // QStringList::value returns an empty string for an index out of range, so a short row reads
    // as empty.
    QString ColumnName(int index) const override { return FNames.value(index); }
    QString ColumnValue(int index) const override { return FRows.at(static_cast<size_t>(RowNumber - 1)).value(index); }
    int RowCount() const override { return static_cast<int>(FRows.size()); }
    int ColumnCount() const override { return static_cast<int>(FNames.size()); }
    QString Description() const override { return QStringLiteral("rows"); }
    QString BadFileName() const override { return QString(); }

    int OpenCount = 0;
    int CloseCount = 0;

private:
    QStringList FNames;
    TSampleRows FRows;
};

// Twelve rows go in, and only the first ten come back. The column list {"1","0"} swaps the two
// columns, and the source is opened and closed exactly once.
TEST(ReadSample, ReadsNamesAndAtMostTheFirstRowsThroughTheReaderChain)
{
    TSampleRows rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back({QString::number(i), QStringLiteral("2021-01-%1").arg(i, 2, 10, QLatin1Char('0'))});
    TRowsReader source(Texts({"n", "day"}), rows);
    TPartColumnDataReader reordered(source, Texts({"1", "0"}));

    const TSourceSample sample = ReadSample(reordered);
    EXPECT_EQ(sample.ColumnNames, Texts({"day", "n"}));
    ASSERT_EQ(sample.Rows.size(), 10u);
    EXPECT_EQ(sample.Rows.front(), Texts({"2021-01-01", "1"}));
    EXPECT_EQ(sample.Rows.back(), Texts({"2021-01-10", "10"}));
    EXPECT_EQ(source.OpenCount, 1);
    EXPECT_EQ(source.CloseCount, 1);

    TTableStruct table;
    table.SetColumnNames(sample.ColumnNames);
    table.SampleFieldTypes(sample.Rows);
    EXPECT_EQ(table.FieldTypeList(), Texts({"day=ftDateTime", "n=ftInteger"}));

    // A source with fewer rows than the limit gives all of its rows.
    TRowsReader few(Texts({"a"}), Column({"x", "y"}));
    EXPECT_EQ(ReadSample(few).Rows.size(), 2u);
}

}  // namespace
}  // namespace quillmar

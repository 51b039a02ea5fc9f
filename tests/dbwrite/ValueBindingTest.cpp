/*
 * Checks, against a real database of each parameterised kind, how the writer turns source text
 * into stored values: numbers in several notations, whole numbers for integer columns, and dates
 * and times with automatic format detection. SetUp opens the connection and points the destination
 * options at a convert-object factory for it. PrepareWriter then reconfigures those same options
 * for one table and returns their writer. Each test creates its tables and feeds rows through
 * RunWriter. It then checks that each refused record's message quotes the refused text, and reads
 * the table back with Select to compare what was stored.
 */
#include "ValueBindingTest.h"

#include "support/QtPrinting.h"

#include <vector>

namespace quillmar::test {

void ValueBinding::SetUp()
{
    // Each test gets its own connection from the kind's open function, so tables made by one test
    // are not seen by another.
    Connection = GetParam().Open();
    // The open function may skip the test when the kind cannot run here; returning before the
    // assertion keeps a skipped test from failing.
    if (IsSkipped())
        return;
    ASSERT_TRUE(Connection);
    // The factory is built once per test and held in the fixture, so it stays alive for every
    // writer that PrepareWriter hands out from the destination set on the next line.
    Factory = std::make_unique<TDBConvertObjectFactory>(Connection->ProviderName(), *Connection);
    Options.SetDestination(*Factory);
}

TDataWriter& ValueBinding::PrepareWriter(const QString& table, const QStringList& columns, const QStringList& formats)
{
    // Options is shared across calls, so a test that prepares several writers (as the number test
    // does once per column) must reset the table, load type and fields each time.
    Options.TableOptions().TableName = table;
    Options.TableOptions().LoadType = QStringLiteral("Append");
    // Clearing first keeps fields from an earlier call out of this table's column list.
    Options.ClearFields();
    for (int i = 0; i < columns.size(); ++i)
        Options.AddField(columns[i], formats.value(i), {}, true);
    // The table and fields are complete before ChooseWriter picks the writer that Writer then
    // returns.
    Options.AfterLoad();
    Options.ChooseWriter();
    return Options.Writer();
}

namespace {

// One column's values in order, each with the value stored (the number
// times 100, as an integer) or nullptr when the record is refused.
struct TNumberColumn {
    // Used as the trace label and, lowercased, to name the entry's own table.
    const char* Name;
    // Pairs of source text and expected stored value; e.g. "2.5" is stored as 2.5 and read back as
    // round(2.5 * 100) = 250.
    std::vector<std::pair<const char*, const char*>> Values;
};

// Each entry starts with a text in a different notation, and the expectations pin how later texts
// are read: under HexFirst "1F" becomes 31 (3100) yet "10" stays ten (1000), and under
// DecimalCommaFirst "1,234.5" is refused while "1.234,5" becomes 1234.5.
const TNumberColumn NUMBER_COLUMNS[] = {
    {"ExponentFirst", {{"1E3", "100000"}, {"1000", "100000"}, {"2.5", "250"}}},
    {"BooleanFirst", {{"true", "100"}, {"1000", "100000"}, {"false", "0"}, {"maybe", nullptr}}},
    {"DecimalCommaFirst", {{"2,5", "250"}, {"1.5", "150"}, {"1,234.5", nullptr}, {"1.234,5", "123450"}}},
    {"ThousandsFirst", {{"1,234", "123400"}, {"2,5", nullptr}, {"0.5", "50"}}},
    {"HexFirst", {{"1F", "3100"}, {"10", "1000"}, {"1G", nullptr}}},
};

TEST_P(ValueBinding, NumberTokensKeepTheirValueAndTextsMustFitTheColumnsNotation)
{
    for (const TNumberColumn& column : NUMBER_COLUMNS) {
        SCOPED_TRACE(column.Name);
        // E.g. "HexFirst" gives table n_hexfirst, so each entry runs through a freshly prepared
        // writer on an empty table of its own.
        const QString table = QStringLiteral("n_%1").arg(QString::fromLatin1(column.Name).toLower());
        Execute(*Connection, QStringLiteral("create table %1 (id integer, f double precision)").arg(table));
        TDataWriter& writer = PrepareWriter(table, {QStringLiteral("id"), QStringLiteral("f")});

        TRows rows;
        TRows stored;
        QStringList refused;
        for (const auto& [text, value] : column.Values) {
            // Ids count from 1 in row order, e.g. the third value gets id "3"; refused rows still
            // use up their id, so the stored ids can skip a number.
            const QString id = QString::number(rows.size() + 1);
            rows.push_back({id, QString::fromUtf8(text)});
            // A null expected value marks a record that must be refused; its text is remembered in
            // order so it can be matched against the failure messages in that same order.
            if (value)
                stored.push_back({id, QString::fromUtf8(value)});
            else
                refused << QString::fromUtf8(text);
        }
        const QStringList failures = RunWriter(writer, rows);
        // The counts must agree before the loop below indexes failures by position in the refused
        // list.
        ASSERT_EQ(failures.size(), refused.size()) << failures.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < refused.size(); ++i)
            EXPECT_TRUE(failures[i].contains(QLatin1Char('\'') + refused[i] + QLatin1Char('\''))) << failures[i].toStdString();
        // Scaling by 100 and rounding to an integer lets doubles compare exactly as text: 2.5
        // reads back as 250 and 1234.5 as 123450.
        EXPECT_EQ(Select(*Connection, QStringLiteral("select id, cast(round(f * 100) as integer) from %1 order by id")
                                          .arg(table)),
                  stored);
    }
}

TEST_P(ValueBinding, WholeNumbersWithAnExponentOrAFractionFitIntegerColumns)
{
    Execute(*Connection, QStringLiteral("create table counts (id integer, n integer)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("counts"), {QStringLiteral("id"), QStringLiteral("n")});

    // "1E3" and "7.0" are whole numbers and are stored as 1000 and 7, while "1.5" is refused, so
    // only ids 1, 2 and 4 reach the table.
    const QStringList failures = RunWriter(writer, {{"1", "1E3"}, {"2", "7.0"}, {"3", "1.5"}, {"4", "12"}});
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("'1.5' is not a whole number"))) << failures.first().toStdString();
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, n from counts order by id")),
              (TRows{{"1", "1000"}, {"2", "7"}, {"4", "12"}}));
}

// A value for one of the date, time and timestamp columns, and the text
// stored, or nullptr when the record is refused.
struct TDateValue {
    // Index into the row built by the test: 0 is id, then ts, d and t in the order the table
    // declares them.
    int Column;  // 1 timestamp, 2 date, 3 time
    const char* Value;
    const char* Stored;
};

const TDateValue DATE_VALUES[] = {
    {1, "2024-12-31 23:59:60", nullptr},
    {1, "2024-12-31 23:59:59", "2024-12-31 23:59:59"},
    {1, "2024-02-30", nullptr},
    {1, "99999-01-01", nullptr},
    {1, "hello 2024-01-01", nullptr},
    {1, "2024-12-31 25:00:00", nullptr},
    {1, "31/12/2024 10:20:30", "2024-12-31 10:20:30"},
    {2, "2024-13-01", nullptr},
    {2, "2024-02-29", "2024-02-29"},
    {3, "25:00:00", nullptr},
    {3, "23:59:60", nullptr},
    {3, "23:59:59", "23:59:59"},
};

TEST_P(ValueBinding, ImpossibleDatesAndTimesAreRefusedAndPossibleOnesStoredNormalised)
{
    Execute(*Connection, QStringLiteral("create table dates (id integer, ts timestamp, d date, t time)"));
    const QString detect = QStringLiteral("Auto Detect");
    // The id column gets no format (an empty string), and the three date columns detect theirs.
    TDataWriter& writer = PrepareWriter(QStringLiteral("dates"),
                                        {QStringLiteral("id"), QStringLiteral("ts"), QStringLiteral("d"), QStringLiteral("t")},
                                        {QString(), detect, detect, detect});
    TRows rows;
    TRows stored;
    QStringList refused;
    for (const TDateValue& date : DATE_VALUES) {
        // The columns not under test get the text "null", which the expectations show being stored
        // as NULL and read back as "<null>".
        QStringList row = {QString::number(rows.size() + 1), QStringLiteral("null"), QStringLiteral("null"),
                           QStringLiteral("null")};
        row[date.Column] = QString::fromUtf8(date.Value);
        rows.push_back(row);
        if (date.Stored) {
            QStringList expected = {row[0], QStringLiteral("<null>"), QStringLiteral("<null>"), QStringLiteral("<null>")};
            // The expected row mirrors the input row with the tested column replaced by its
            // normalised text, e.g. "31/12/2024 10:20:30" reads back as "2024-12-31 10:20:30".
            expected[date.Column] = QString::fromUtf8(date.Stored);
            stored.push_back(expected);
        } else {
            refused << QString::fromUtf8(date.Value);
        }
    }

    const QStringList failures = RunWriter(writer, rows);
    ASSERT_EQ(failures.size(), refused.size()) << failures.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < refused.size(); ++i)
        EXPECT_TRUE(failures[i].contains(QLatin1Char('\'') + refused[i] + QLatin1Char('\''))) << failures[i].toStdString();
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, cast(ts as text), cast(d as text), cast(t as text) "
                                                 "from dates order by id")),
              stored);
}

TEST_P(ValueBinding, SampledDatesChooseTheFormatThatFitsThemAllAndLaterSwapsAreRefused)
{
    Execute(*Connection, QStringLiteral("create table born (id integer, d date)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("born"), {QStringLiteral("id"), QStringLiteral("d")},
                                        {QString(), QStringLiteral("Auto Detect")});
    const TRows sample = {{"1", "01/02/2024"}, {"2", "31/12/2024"}, {"3", "05/06/2024"}};
    // An Auto Detect column asks for a sample; reading it before RunWriter starts work lets the
    // format be chosen from all three dates.
    ASSERT_TRUE(writer.NeedsSourceSample());
    // Only "31/12/2024" rules out month-first, so the day-first reading is the one that fits all
    // three, and "01/02/2024" is stored as 2024-02-01.
    writer.ReadSourceSample(sample);

    TRows rows = sample;
    // A month-first date arriving after the sample no longer fits the chosen format and is the
    // single refusal expected.
    rows.push_back({"4", "12/31/2024"});
    const QStringList failures = RunWriter(writer, rows);
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("'12/31/2024' does not fit the date format"))) << failures.first().toStdString();
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, cast(d as text) from born order by id")),
              (TRows{{"1", "2024-02-01"}, {"2", "2024-12-31"}, {"3", "2024-06-05"}}));
}

TEST_P(ValueBinding, DatesOfAColumnWithoutAFormatAreReadInTheNotationOfTheFirst)
{
    Execute(*Connection, QStringLiteral("create table born (id integer, d date)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("born"), {QStringLiteral("id"), QStringLiteral("d")},
                                        {QString(), QStringLiteral("Auto Detect")});

    // Without a sample, the first date decides: "01/02/2024" is read month-first as 2024-01-02, so
    // "31/12/2024" is refused, while the ISO "2024-07-08" is still accepted.
    const QStringList failures =
        RunWriter(writer, {{"1", "01/02/2024"}, {"2", "31/12/2024"}, {"3", "05/06/2024"}, {"4", "2024-07-08"}});
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("'31/12/2024' does not fit the date format")))
        << failures.first().toStdString();
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, cast(d as text) from born order by id")),
              (TRows{{"1", "2024-01-02"}, {"3", "2024-05-06"}, {"4", "2024-07-08"}}));
}

}  // namespace
}  // namespace quillmar::test

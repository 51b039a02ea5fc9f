/*
 * Tests the SQLite table writer end to end. The fixture opens dest.db in a temporary directory,
 * builds a convert object factory on that connection and points the table destination options at
 * it. PrepareWriter sets table T, the load type, the key and the mapped fields, then runs
 * AfterLoad and ChooseWriter and returns the writer they choose. Most tests feed rows through
 * RunWriter and check the failure messages it returns. Others drive BeforeWork, NewRecord,
 * SetValue, Write and AfterWork by hand, and watch from a second connection what has been
 * committed.
 */
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "WriterTestSupport.h"

#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbErrors.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/OneByOneExecutor.h"
#include "dbwrite/TableDestOptions.h"
#include "dbwrite/UniDBWriter.h"
#include "dialect/SqliteDBHelper.h"
#include "foundation/Exceptions.h"

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

// One mapped field as AddField takes it: the column name, its format (such as "Auto Detect" for
// dates) and its NULL marker text.
struct TField {
    QString Name;
    QString Format;
    QString NullIf;
};

class SqliteWriterTest : public ::testing::Test {
protected:
    // The connection must be open before the factory is built on it, and the options get the
    // factory as their destination before any test sets table options.
    void SetUp() override
    {
        Connection = OpenConnection();
        Factory = std::make_unique<TDBConvertObjectFactory>(QStringLiteral("SQLite"), *Connection);
        Options.SetDestination(*Factory);
    }

    // Each call opens a new connection to the same dest.db file, so tests can use a second
    // connection as a reader that sees only committed rows.
    std::unique_ptr<TDbConnection> OpenConnection() const
    {
        std::unique_ptr<TDbConnection> connection =
            TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
        connection->Params().Database = Dir.FilePath(QStringLiteral("dest.db"));
        connection->Open();
        return connection;
    }

    // The database writer of table T as the conversion loop gets it.
    TDataWriter& PrepareWriter(const QString& loadType, const QList<TField>& fields, const QString& key = {})
    {
        Options.TableOptions().TableName = QStringLiteral("T");
        Options.TableOptions().LoadType = loadType;
        Options.TableOptions().UpdateKey = key;
        // The case loops call PrepareWriter more than once on the same Options, so the fields of
        // the previous case are cleared first.
        Options.ClearFields();
        for (const TField& field : fields)
            Options.AddField(field.Name, field.Format, field.NullIf, true);
        // AfterLoad reads the columns and types of T from the database, so each test creates T
        // before it calls PrepareWriter. ChooseWriter then picks the writer that Writer returns.
        Options.AfterLoad();
        Options.ChooseWriter();
        return Options.Writer();
    }

    // The default query orders by the first column, which keeps the row order stable for the
    // comparisons.
    TRows Table(const QString& sql = QStringLiteral("select * from T order by 1")) { return Select(*Connection, sql); }

    // Dir is declared before the connection, so it is destroyed after it and outlives the
    // connection whose file lies inside it.
    TempDir Dir;
    std::unique_ptr<TDbConnection> Connection;
    std::unique_ptr<TDBConvertObjectFactory> Factory;
    TTableDestOptions Options;
};

// The two-column mapping most tests use, with no formats and no NULL markers.
const QList<TField> ID_NAME = {{QStringLiteral("ID"), {}, {}}, {QStringLiteral("NAME"), {}, {}}};

// Append keeps the existing row 1 and adds 2 and 3 after it. The description quotes the table
// name.
TEST_F(SqliteWriterTest, AppendAddsRowsAndKeepsTheTable)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer primary key, NAME varchar(20))"));
    Execute(*Connection, QStringLiteral("insert into T values (1, 'old')"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Append"), ID_NAME);

    EXPECT_EQ(writer.ClassName(), QStringLiteral("TSqliteWriter"));
    EXPECT_EQ(writer.GetDescription(), QStringLiteral("To Table: \"T\""));
    EXPECT_TRUE(RunWriter(writer, {{"2", "Ann"}, {"3", "Bob"}}).isEmpty());
    EXPECT_EQ(Table(), (TRows{{"1", "old"}, {"2", "Ann"}, {"3", "Bob"}}));
}

// Reusing ID 1 under a primary key works only because the old row is gone before the new rows go
// in.
TEST_F(SqliteWriterTest, ReplaceEmptiesTheTableFirst)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer primary key, NAME varchar(20))"));
    Execute(*Connection, QStringLiteral("insert into T values (1, 'old')"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Replace"), ID_NAME);

    EXPECT_TRUE(RunWriter(writer, {{"1", "new"}, {"2", "Bob"}}).isEmpty());
    EXPECT_EQ(Table(), (TRows{{"1", "new"}, {"2", "Bob"}}));
}

// The emptying belongs to the transaction of the first rows: until they are
// committed, another connection (or the table after a killed run) still
// has the old rows.
TEST_F(SqliteWriterTest, ReplaceKeepsTheOldRowsUntilTheFirstNewRowsAreCommitted)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer primary key, NAME varchar(20))"));
    Execute(*Connection, QStringLiteral("insert into T values (1, 'old'), (7, 'older')"));
    // The step-by-step methods are called on TUniDBWriter. If the chosen writer is of another
    // type, the reference cast throws std::bad_cast.
    auto& writer = dynamic_cast<TUniDBWriter&>(PrepareWriter(QStringLiteral("Replace"), ID_NAME));
    const std::unique_ptr<TDbConnection> reader = OpenConnection();

    writer.BeforeWork();
    writer.NewRecord();
    writer.SetValue(0, QStringLiteral("2"));
    writer.SetValue(1, QStringLiteral("new"));
    writer.Write();
    // After Write but before AfterWork, the reader still sees the old IDs 1 and 7, because neither
    // the emptying nor the new row is committed yet.
    EXPECT_EQ(Select(*reader, QStringLiteral("select ID from T order by ID")), (TRows{{"1"}, {"7"}}));

    // AfterWork commits the pending batch, and the emptying and row 2 become visible together.
    writer.AfterWork();
    EXPECT_EQ(Table(), (TRows{{"2", "new"}}));
}

// Key 9 matches no row, so it adds nothing. CITY is not mapped and keeps its values in the updated
// row.
TEST_F(SqliteWriterTest, UpdateChangesOnlyTheRowsOfTheKeyAndInsertsNothing)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer, NAME varchar(20), CITY varchar(20))"));
    Execute(*Connection, QStringLiteral("insert into T values (1, 'a', 'Rome'), (2, 'b', 'Oslo')"));
    // The key is matched without regard to letter case.
    TDataWriter& writer = PrepareWriter(QStringLiteral("Update"), ID_NAME, QStringLiteral("id"));

    EXPECT_TRUE(RunWriter(writer, {{"2", "B2"}, {"9", "nobody"}}).isEmpty());
    EXPECT_EQ(Table(), (TRows{{"1", "a", "Rome"}, {"2", "B2", "Oslo"}}));
}

// Key 2 exists and gets its NAME changed. Key 3 is new and is inserted. Row 1 is not touched.
TEST_F(SqliteWriterTest, UpsertUpdatesExistingKeysAndInsertsNewOnes)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer primary key, NAME varchar(20))"));
    Execute(*Connection, QStringLiteral("insert into T values (1, 'a'), (2, 'b')"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Upsert"), ID_NAME, QStringLiteral("ID"));

    EXPECT_TRUE(RunWriter(writer, {{"2", "B2"}, {"3", "c"}}).isEmpty());
    EXPECT_EQ(Table(), (TRows{{"1", "a"}, {"2", "B2"}, {"3", "c"}}));
}

// In every case the refusal comes from BeforeWork, before any record is written, and T keeps its
// single row.
TEST_F(SqliteWriterTest, KeyedLoadsAreRefusedBeforeTheFirstRecordWhenTheKeyIsNotMapped)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer primary key, NAME varchar(20), CITY text)"));
    Execute(*Connection, QStringLiteral("insert into T values (1, 'a', 'Rome')"));
    const QList<TField> nameAndCity = {{QStringLiteral("NAME"), {}, {}}, {QStringLiteral("CITY"), {}, {}}};
    struct TCase {
        QString LoadType;
        QString Key;
        QString Message;
    };
    const TCase cases[] = {
        {"Update", "ID", "The update key ID is not one of the mapped columns of \"T\"; the load type Update needs it mapped."},
        {"Upsert", "ID", "The update key ID is not one of the mapped columns of \"T\"; the load type Upsert needs it mapped."},
        {"Update", "", "The load type Update needs an update key, and none is set for \"T\"."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.LoadType + QLatin1Char('/') + c.Key).toStdString());
        TDataWriter& writer = PrepareWriter(c.LoadType, nameAndCity, c.Key);
        EXPECT_EQ(test::MessageOf([&] { writer.BeforeWork(); }), c.Message);
        // AfterWork is still called after the refused BeforeWork, and the table must be unchanged
        // afterwards.
        writer.AfterWork();
        EXPECT_EQ(Table(), (TRows{{"1", "a", "Rome"}}));
    }
}

TEST_F(SqliteWriterTest, KeyedLoadsRefuseRecordsWithoutAKeyValueAndWriteNothingForThem)
{
    // On SQLite a primary key may hold NULL (and an integer one makes up a
    // row id), so a keyless Upsert would add a row on every run.
    struct TCase {
        QString KeyType;
        QStringList NoValues;
    };
    const TCase cases[] = {
        // Missing member or empty text, blanks, JSON null, the NULL marker "-".
        {"varchar(10)", {"", "  ", "null", "(null)", "-"}},
        {"integer", {"", "null", "N/A", "--"}},
    };
    // K has "-" as its NULL marker. That makes "-" a no-value in the varchar case. For the integer
    // key, "N/A" and "--" are number NULL words.
    const QList<TField> fields = {{QStringLiteral("K"), {}, QStringLiteral("-")}, {QStringLiteral("NAME"), {}, {}}};
    for (const QString& loadType : {QStringLiteral("Update"), QStringLiteral("Upsert")}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE((loadType + QLatin1Char('/') + c.KeyType).toStdString());
            // Each case recreates T with the key type of that case and one row whose key is 7.
            Execute(*Connection, QStringLiteral("drop table if exists T"));
            Execute(*Connection, QStringLiteral("create table T (K %1 primary key, NAME varchar(20))").arg(c.KeyType));
            Execute(*Connection, QStringLiteral("insert into T values ('7', 'old')"));
            TDataWriter& writer = PrepareWriter(loadType, fields, QStringLiteral("K"));

            // The first record matches key 7 and sets NAME to "new". Then there is one keyless
            // record per no-value. In the varchar case that makes five records that must each give
            // one refusal, and no row is added.
            TRows rows = {{"7", "new"}};
            for (const QString& noValue : c.NoValues)
                rows.push_back({noValue, QStringLiteral("keyless")});
            const QStringList failures = RunWriter(writer, rows);

            const QString refusal = QStringLiteral("The record has no value in the update key column K; without it "
                                                   "the record cannot be matched to a row, so it is not written.");
            // QStringList(n, refusal) is n copies of the same message, one for each keyless
            // record.
            EXPECT_EQ(failures, QStringList(c.NoValues.size(), refusal));
            EXPECT_EQ(Table(), (TRows{{"7", "new"}}));
        }
    }
}

// CreateWriter is called directly, with no fields mapped and no AfterLoad, so BeforeWork has no
// field names to work with.
TEST_F(SqliteWriterTest, NoMappedColumnsIsRefused)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer)"));
    auto writer = Factory->CreateWriter();
    EXPECT_EQ(test::MessageOf([&] { writer->BeforeWork(); }), QStringLiteral("FieldNames is not init."));
}

TEST_F(SqliteWriterTest, NullWordsAndMarkersGiveNullByColumnType)
{
    Execute(*Connection, QStringLiteral("create table T (N integer, S varchar(20), M varchar(20), "
                                        "I integer, F double, D datetime)"));
    const QList<TField> fields = {{"N", {}, {}},         {"S", {}, {}}, {"M", {}, "NULL"},
                                  {"I", {}, {}},         {"F", {}, {}}, {"D", "Auto Detect", {}}};
    TDataWriter& writer = PrepareWriter(QStringLiteral("Append"), fields);

    const TRows rows = {
        // "null" and "(null)" are NULL in every column type.
        {"1", "null", "null", "null", "null", "null"},
        {"2", "(null)", "(null)", "(null)", "(null)", "(null)"},
        // "NULL" only where the column's marker says so (any case).
        {"3", "NULL", "null", "1", "1", "2024-01-02"},
        {"4", "NULL", "Null", "1", "1", "2024-01-02"},
        // Number and date columns have NULL words of their own.
        {"5", "x", "x", "N/A", "n/a", "1900-01-01"},
        {"6", "x", "x", "-", "--", "0000-00-00 00:00:00.0"},
        {"7", "x", "x", " ", "", ""},
    };
    // Worked through row 3: S gets "NULL" as plain text because S has no marker (the last check
    // reads it back). M is NULL because of "null". I, F and D hold real values. In row 4, M's
    // "Null" still counts as NULL because its marker "NULL" is matched in any case.
    EXPECT_TRUE(RunWriter(writer, rows).isEmpty());
    // Each "is null" gives 1 or 0, which turns the NULL pattern of every row into text that can be
    // compared.
    const QString nulls = QStringLiteral("select N, S is null, M is null, I is null, F is null, D is null from T order by N");
    EXPECT_EQ(Table(nulls), (TRows{{"1", "1", "1", "1", "1", "1"},
                                    {"2", "1", "1", "1", "1", "1"},
                                    {"3", "0", "1", "0", "0", "0"},
                                    {"4", "0", "1", "0", "0", "0"},
                                    {"5", "0", "0", "1", "1", "1"},
                                    {"6", "0", "0", "1", "1", "1"},
                                    {"7", "0", "0", "1", "1", "1"}}));
    EXPECT_EQ(Table(QStringLiteral("select S from T where N = 3")), (TRows{{"NULL"}}));
}

// "(15)" is stored as the integer 15. 9007199254740993 is 2^53+1, which a double would round to
// ...992, so reading it back unchanged shows the digits were not passed through a double.
TEST_F(SqliteWriterTest, IntegersAreReadFromParenthesesAndLongOnesKeepEveryDigit)
{
    Execute(*Connection, QStringLiteral("create table T (N integer, I integer, L bigint)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Append"), {{"N", {}, {}}, {"I", {}, {}}, {"L", {}, {}}});

    EXPECT_TRUE(RunWriter(writer, {{"1", "(15)", "9007199254740993"}, {"2", "12345678901", "123"}}).isEmpty());
    EXPECT_EQ(Table(QStringLiteral("select N, I, typeof(I), L from T order by N")),
              (TRows{{"1", "15", "integer", "9007199254740993"}, {"2", "12345678901", "integer", "123"}}));
}

// "1234,56" is stored as 1234.56, and times 100 that gives 123456. "0,5" gives 0.5, which gives
// 50.
TEST_F(SqliteWriterTest, DecimalCommasAreReadAsDecimalMarks)
{
    Execute(*Connection, QStringLiteral("create table T (N integer, F double)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Append"), {{"N", {}, {}}, {"F", {}, {}}});

    EXPECT_TRUE(RunWriter(writer, {{"1", "1234,56"}, {"2", "0,5"}}).isEmpty());
    EXPECT_EQ(Table(QStringLiteral("select N, F * 100 from T order by N")), (TRows{{"1", "123456"}, {"2", "50"}}));
}

// The "T" between date and time becomes a space, the milliseconds .250 are kept, and date-only
// values stay as plain dates.
TEST_F(SqliteWriterTest, DatesAreStoredAsIsoText)
{
    Execute(*Connection, QStringLiteral("create table T (N integer, D datetime, E date)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Append"),
                                        {{"N", {}, {}}, {"D", "Auto Detect", {}}, {"E", "Auto Detect", {}}});

    EXPECT_TRUE(RunWriter(writer, {{"1", "2024-03-05T14:30:00", "2024-03-05"},
                                   {"2", "2024-03-05 14:30:00.250", "2024-12-31"}})
                    .isEmpty());
    EXPECT_EQ(Table(), (TRows{{"1", "2024-03-05 14:30:00", "2024-03-05"},
                              {"2", "2024-03-05 14:30:00.250", "2024-12-31"}}));
}

TEST_F(SqliteWriterTest, AFailingRecordReportsItsStatementAndTheOthersCommit)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer, NAME varchar(20) not null)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Append"), ID_NAME);

    // The "null" in row 2 becomes NULL and breaks the NOT NULL on NAME. Rows 1 and 3 still go in.
    const QStringList failures = RunWriter(writer, {{"1", "a"}, {"2", "null"}, {"3", "c"}});
    ASSERT_EQ(failures.size(), 1);
    // The failure text starts with the insert statement and its parameter names, and the driver's
    // error follows it.
    EXPECT_TRUE(failures.first().startsWith(QStringLiteral("insert into \"T\" (\"ID\",\"NAME\") \r\n  values (:p_ID_0,:p_NAME_0) \r\n")))
        << failures.first().toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("NOT NULL constraint failed"))) << failures.first().toStdString();
    // The rows are read through a new connection, so they show what was committed.
    const std::unique_ptr<TDbConnection> reader = OpenConnection();
    EXPECT_EQ(Select(*reader, QStringLiteral("select * from T order by 1")), (TRows{{"1", "a"}, {"3", "c"}}));
}

// Each commit makes SQLite sync its file several times: the rows go in
// transactions of many thousands, not of a thousand.
TEST_F(SqliteWriterTest, CommitsEveryCommitIntervalSuccessfulRowsAndAtTheEnd)
{
    // Tracing interval 10000: rows 0 to 9997 are pending, the failing row is not counted, row 9998
    // makes 9999 pending, row 9999 reaches 10000 and commits, and row 10000 waits for AfterWork.
    const int interval = TSqliteDBHelper().CommitInterval();
    ASSERT_GE(interval, 10000);
    Execute(*Connection, QStringLiteral("create table T (ID integer, NAME varchar(20) not null)"));
    auto& writer = dynamic_cast<TUniDBWriter&>(PrepareWriter(QStringLiteral("Append"), ID_NAME));
    const std::unique_ptr<TDbConnection> reader = OpenConnection();
    // The reader only sees committed rows, so this count is how many have been committed.
    auto committed = [&] { return Select(*reader, QStringLiteral("select count(*) from T")).at(0).at(0); };
    auto write = [&](int id, const QString& name) {
        writer.NewRecord();
        writer.SetValue(0, QString::number(id));
        writer.SetValue(1, name);
        writer.Write();
    };

    writer.BeforeWork();
    for (int i = 0; i < 1000; ++i)
        write(i, QStringLiteral("x"));
    EXPECT_EQ(committed(), QStringLiteral("0"));
    for (int i = 1000; i < interval - 2; ++i)
        write(i, QStringLiteral("x"));
    // A failing row does not count towards the commit.
    EXPECT_THROW(write(interval - 2, QStringLiteral("null")), Exception);
    write(interval - 2, QStringLiteral("x"));
    // The failed write does not move the row index, so interval-1 writes have succeeded at this
    // point.
    EXPECT_EQ(writer.RowIndex(), interval - 1);
    EXPECT_EQ(committed(), QStringLiteral("0"));
    write(interval - 1, QStringLiteral("x"));
    EXPECT_EQ(committed(), QString::number(interval));
    write(interval, QStringLiteral("x"));
    EXPECT_EQ(committed(), QString::number(interval));
    writer.AfterWork();
    EXPECT_EQ(committed(), QString::number(interval + 1));
}

// Another connection reads the table in an open transaction, so the final
// commit cannot take place: that is no record's fault but the run's, and
// the batch is rolled back rather than left open for a later commit.
TEST_F(SqliteWriterTest, ACommitThatALockPreventsIsARunFailureAndRollsTheBatchBack)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer, NAME varchar(20))"));
    auto& writer = dynamic_cast<TUniDBWriter&>(PrepareWriter(QStringLiteral("Append"), ID_NAME));
    const std::unique_ptr<TDbConnection> reader = OpenConnection();

    writer.BeforeWork();
    writer.NewRecord();
    writer.SetValue(0, QStringLiteral("1"));
    writer.SetValue(1, QStringLiteral("a"));
    writer.Write();
    // One row waits in the open batch, so AfterWork has a commit to make.
    EXPECT_EQ(writer.PendingRows(), 1);
    // The reader's open transaction keeps a read lock on the file, and that lock is what makes the
    // writer's commit fail.
    reader->StartTransaction();
    Select(*reader, QStringLiteral("select count(*) from T"));
    try {
        writer.AfterWork();
        FAIL() << "the commit succeeded under the reader's lock";
    } catch (const EDbRunFailure& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("database is locked"))) << e.Message().toStdString();
    }
    // The lock is released before the writer's table is read.
    reader->Rollback();

    // After the failed commit, the writer's connection is out of its transaction and row 1 is
    // gone.
    EXPECT_FALSE(Connection->InTransaction());
    EXPECT_EQ(Table(), TRows{});
}

// "abc" cannot be bound to the integer column ID. The message names the executor's SetValue and
// the column, and record 2 is still written.
TEST_F(SqliteWriterTest, AValueThatIsNoNumberNamesItsColumn)
{
    Execute(*Connection, QStringLiteral("create table T (ID integer, NAME varchar(20))"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("Append"), ID_NAME);

    const QStringList failures = RunWriter(writer, {{"abc", "a"}, {"2", "b"}});
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith(QStringLiteral("TOneByOneExecutor.SetValue ID\r\n"))) << failures.first().toStdString();
    EXPECT_EQ(Table(), (TRows{{"2", "b"}}));
}

}  // namespace
}  // namespace quillmar::test

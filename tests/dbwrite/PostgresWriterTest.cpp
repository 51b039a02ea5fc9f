/*
 * Drives the writer chosen by the table destination options against a new PostgreSQL database and
 * checks what lands in the tables. PrepareWriter sets table, load type and key, rebuilds the field
 * list and lets the options choose a writer. RunWriter sends records one at a time, and
 * RunGroupedWriter sends them in groups; both report refusals per record. The tests cover upsert
 * by key, refusals inside a group, a cap on refusals, a lost connection, exact storage of awkward
 * values, the SQL command each load type sends, and Replace on a table that cannot be truncated.
 */
#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"
#include "WriterTestSupport.h"

#include "access/DbConnection.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/TableDestOptions.h"
#include "dbwrite/UniDBWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillmar::test {
namespace {

class PostgresWriterTest : public ::testing::Test {
protected:
    // The convert-object factory is built on the open connection before the options take it as
    // destination. The ASSERT ends the test if no connection was made.
    void SetUp() override
    {
        Connection = ConnectToNewPostgresDatabase();
        ASSERT_TRUE(Connection);
        Factory = std::make_unique<TDBConvertObjectFactory>(Connection->ProviderName(), *Connection);
        Options.SetDestination(*Factory);
    }

    // Fields are cleared first, so each call describes the whole field list anew; only a field
    // named born gets the Auto Detect mask. AfterLoad runs before ChooseWriter.
    TDataWriter& PrepareWriter(const QString& table, const QString& loadType, const QStringList& fields,
                               const QString& key = {})
    {
        Options.TableOptions().TableName = table;
        Options.TableOptions().LoadType = loadType;
        Options.TableOptions().UpdateKey = key;
        Options.ClearFields();
        for (const QString& field : fields)
            Options.AddField(field, field == QLatin1String("born") ? QStringLiteral("Auto Detect") : QString(), {}, true);
        Options.AfterLoad();
        Options.ChooseWriter();
        return Options.Writer();
    }

    std::unique_ptr<TDbConnection> Connection;
    std::unique_ptr<TDBConvertObjectFactory> Factory;
    TTableDestOptions Options;
};

TEST_F(PostgresWriterTest, UpsertMergesByTheKeyAndStoresRealDates)
{
    Execute(*Connection, QStringLiteral("create table orders (id integer, name varchar(20), born timestamp)"));
    Execute(*Connection, QStringLiteral("insert into orders values (1, 'a', null), (2, 'b', null)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QStringLiteral("Upsert"), {"id", "name", "born"},
                                        QStringLiteral("id"));

    // Row 1 stays untouched, row 2 is updated and row 3 is inserted. The date-only value gets
    // midnight.
    EXPECT_EQ(writer.ClassName(), QStringLiteral("TPostgresWriter"));
    EXPECT_TRUE(RunWriter(writer, {{"2", "B2", "2024-03-05 14:30:00"}, {"3", "c", "2024-12-31"}}).isEmpty());
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, name, to_char(born, 'YYYY-MM-DD HH24:MI:SS') "
                                                 "from orders order by id")),
              (TRows{{"1", "a", "<null>"}, {"2", "B2", "2024-03-05 14:30:00"}, {"3", "c", "2024-12-31 00:00:00"}}));
}

TEST_F(PostgresWriterTest, ARejectedRecordInTheMiddleOfABatchLosesNoOtherRecord)
{
    Execute(*Connection, QStringLiteral("create table orders (id integer primary key, name varchar(20) not null)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QStringLiteral("Append"), {"id", "name"});

    // Record 2 has a null name and record 3 repeats key 1, so exactly those two are refused with
    // the server's own messages, and ids 1 and 3 are kept.
    const QStringList failures = RunWriter(writer, {{"1", "a"}, {"2", "null"}, {"1", "dup"}, {"3", "c"}});
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures.at(0).contains(QStringLiteral("null value in column"))) << failures.at(0).toStdString();
    EXPECT_TRUE(failures.at(1).contains(QStringLiteral("duplicate key"))) << failures.at(1).toStdString();
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, name from orders order by id")),
              (TRows{{"1", "a"}, {"3", "c"}}));
}

// Five records, the ones at `bad` rejected (no name); names "n1".."n5".
TRows FiveOrders(const std::vector<size_t>& bad)
{
    TRows rows;
    for (size_t i = 0; i < 5; ++i) {
        // The name text null stores a null value, which the not null column refuses. Positions in
        // bad count from 0 while ids count from 1, so bad {2} leaves ids 1, 2, 4 and 5.
        const bool rejected = std::find(bad.begin(), bad.end(), i) != bad.end();
        rows.push_back({QString::number(i + 1), rejected ? QStringLiteral("null") : QStringLiteral("n%1").arg(i + 1)});
    }
    return rows;
}

TEST_F(PostgresWriterTest, RejectedRecordsAnywhereInAGroupAreRejectedAloneWithTheirOwnMessages)
{
    struct TCase {
        const char* Name;
        std::vector<size_t> Bad;
        TRows Kept;
    };
    const TCase cases[] = {
        {"first", {0}, {{"2", "n2"}, {"3", "n3"}, {"4", "n4"}, {"5", "n5"}}},
        {"middle", {2}, {{"1", "n1"}, {"2", "n2"}, {"4", "n4"}, {"5", "n5"}}},
        {"last", {4}, {{"1", "n1"}, {"2", "n2"}, {"3", "n3"}, {"4", "n4"}}},
        {"first, middle and last", {0, 2, 4}, {{"2", "n2"}, {"4", "n4"}}},
    };
    const QString create = QStringLiteral("create table orders (id integer primary key, name varchar(20) not null)");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Execute(*Connection, QStringLiteral("drop table if exists orders"));
        Execute(*Connection, create);
        TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QStringLiteral("Append"), {"id", "name"});
        // A grouped run must use batch_operate and report no failure for the run as a whole.
        const TGroupRun run = RunGroupedWriter(writer, FiveOrders(c.Bad));
        EXPECT_EQ(dynamic_cast<TUniDBWriter&>(writer).WriteMethod(), QStringLiteral("batch_operate"));
        EXPECT_EQ(run.RunFailure, QString());
        EXPECT_EQ(Select(*Connection, QStringLiteral("select id, name from orders order by id")), c.Kept);

        // The same records one at a time: the same rejections, word for word.
        Execute(*Connection, QStringLiteral("drop table orders"));
        Execute(*Connection, create);
        // The expected outcomes are written everywhere except at the bad positions, which take the
        // one-at-a-time messages in order. For bad {0, 2, 4}, the first message goes to 0, the
        // second to 2 and the third to 4.
        const QStringList alone = RunWriter(
            PrepareWriter(QStringLiteral("orders"), QStringLiteral("Append"), {"id", "name"}), FiveOrders(c.Bad));
        ASSERT_EQ(alone.size(), static_cast<qsizetype>(c.Bad.size()));
        QStringList expected(5, QStringLiteral("written"));
        for (size_t i = 0; i < c.Bad.size(); ++i)
            expected[static_cast<qsizetype>(c.Bad[i])] = alone.at(static_cast<qsizetype>(i));
        EXPECT_EQ(run.Outcomes, expected);
    }
}

TEST_F(PostgresWriterTest, WhenNoMoreRejectionsAreAllowedNothingAfterTheStoppingRecordIsWritten)
{
    Execute(*Connection, QStringLiteral("create table orders (id integer primary key, name varchar(20) not null)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QStringLiteral("Append"), {"id", "name"});

    // With a limit of 1, ids 2 and 4 are refused. Outcomes end at the second refusal, so id 5 is
    // never written and only ids 1 and 3 are stored.
    const TGroupRun run = RunGroupedWriter(writer, FiveOrders({1, 3}), 1);

    ASSERT_EQ(run.Outcomes.size(), 4);
    EXPECT_EQ(run.Outcomes.at(0), QStringLiteral("written"));
    EXPECT_TRUE(run.Outcomes.at(1).contains(QStringLiteral("null value in column")));
    EXPECT_EQ(run.Outcomes.at(2), QStringLiteral("written"));
    EXPECT_TRUE(run.Outcomes.at(3).contains(QStringLiteral("null value in column")));
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id from orders order by id")), (TRows{{"1"}, {"3"}}));
}

TEST_F(PostgresWriterTest, UpdateAndUpsertGoInGroupsAndRejectTheirBadRecordsAlone)
{
    Execute(*Connection, QStringLiteral("create table orders (id integer primary key, name varchar(20) not null)"));
    for (const char* loadType : {"Update", "Upsert"}) {
        SCOPED_TRACE(loadType);
        Execute(*Connection, QStringLiteral("delete from orders"));
        Execute(*Connection, QStringLiteral("insert into orders values (1, 'a'), (2, 'b'), (3, 'c')"));
        TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QString::fromLatin1(loadType), {"id", "name"},
                                            QStringLiteral("id"));
        // Row 2 is refused alone and keeps its old name b, while rows 1 and 3 still change to A
        // and C.
        const TGroupRun run = RunGroupedWriter(writer, {{"1", "A"}, {"2", "null"}, {"3", "C"}});
        EXPECT_EQ(dynamic_cast<TUniDBWriter&>(writer).WriteMethod(), QStringLiteral("batch_operate"));
        ASSERT_EQ(run.Outcomes.size(), 3);
        EXPECT_TRUE(run.Outcomes.at(1).contains(QStringLiteral("null value in column")));
        EXPECT_EQ(Select(*Connection, QStringLiteral("select id, name from orders order by id")),
                  (TRows{{"1", "A"}, {"2", "b"}, {"3", "C"}}));
    }
}

TEST_F(PostgresWriterTest, AConnectionLostInsideAGroupIsARunFailureAndKeepsNothingOfTheGroup)
{
    Execute(*Connection, QStringLiteral("create table orders (id integer primary key, name varchar(20) not null)"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QStringLiteral("Append"), {"id", "name"});
    // The writer's backend process id and database name let a second connection end the writer's
    // session partway through the group.
    const QString pid = Select(*Connection, QStringLiteral("select pg_backend_pid()")).at(0).at(0);
    const QString database = Select(*Connection, QStringLiteral("select current_database()")).at(0).at(0);
    TDbConnectParams params = PostgresTestParams();
    params.Database = database;
    const std::unique_ptr<TDbConnection> other = PostgresConnection(params);
    other->Open();
    bool terminated = false;

    // When the callback gets row 3, the writer's backend is terminated. The whole group then
    // fails: no outcomes, a run failure mentioning termination, and no rows kept.
    const TGroupRun run = RunGroupedWriter(writer, FiveOrders({}), -1, [&](size_t row) {
        if (row == 3) {
            Execute(*other, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
            terminated = true;
        }
    });

    ASSERT_TRUE(terminated) << run.RunFailure.toStdString();
    EXPECT_TRUE(run.Outcomes.isEmpty()) << run.Outcomes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.RunFailure.contains(QStringLiteral("terminat"))) << run.RunFailure.toStdString();
    // Counted over the second connection, because the writer's own session has ended.
    EXPECT_EQ(Select(*other, QStringLiteral("select count(*) from orders")), (TRows{{"0"}}));
}

// Each statement that adds a row to `table`, as the server saw it, goes
// into the table "statements".
void RecordStatements(TDbConnection& connection, const QString& table)
{
    // The trigger stores current_query() for each inserted row, so the text of the statement that
    // added it is kept.
    Execute(connection, QStringLiteral("create table statements (text text)"));
    Execute(connection, QStringLiteral("create function record_statement() returns trigger language plpgsql as "
                                       "$$ begin insert into statements values (current_query()); return new; end $$"));
    Execute(connection, QStringLiteral("create trigger record_statement before insert on %1 "
                                       "for each row execute function record_statement()")
                            .arg(table));
}

// The first word of each statement that added rows, once each.
TRows StatementKinds(TDbConnection& connection)
{
    // Only the distinct first word in lower case is returned, so the set shows which kinds of
    // statement added rows.
    return Select(connection, QStringLiteral("select distinct split_part(lower(text), ' ', 1) from statements"));
}

TEST_F(PostgresWriterTest, GroupsStoreTrickyValuesExactlyAsRowsWrittenOneAtATime)
{
    // Backslashes, tabs, line breaks, quotes, non-ASCII bytes, spaces and empty cells test how
    // grouped rows are escaped.
    const TRows rows = {
        {"1", "a\\b\tc\nd\re", "\\N", "1234.5", "0.1", "true", "2024-03-05 14:30:00", "x\\y\tz"},
        {"2", "\\.", "", "-0.001", "3.14159265358979", "false", "2024-12-31", "\xc3\xa9"},
        {"3", "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac \"quoted\" 'single'", "null", "", "", "", "", ""},
        {"4", "ends with a backslash\\", "\t", "7", "-2.5", "1", "1999-01-01T08:00:00", "\\x41"},
        {"5", "\r\n", " spaced ", "0", "1e-7", "0", "2000-02-29", "\n"},
    };
    const QStringList columns = {"id", "name", "note", "price", "ratio", "flag", "born", "data"};
    // Every column is read back as text or hex, so the two tables can be compared as plain
    // strings.
    const QString select = QStringLiteral("select id, name, note, price::text, ratio::text, flag::text, "
                                          "to_char(born, 'YYYY-MM-DD HH24:MI:SS'), encode(data, 'hex') from %1 "
                                          "order by id");
    for (const char* table : {"grouped", "alone"}) {
        Execute(*Connection, QStringLiteral("create table %1 (id integer, name text, note varchar(40), "
                                            "price numeric(12,3), ratio double precision, flag boolean, "
                                            "born timestamp, data bytea)")
                                 .arg(QString::fromLatin1(table)));
    }

    // Only the grouped table records its statements.
    RecordStatements(*Connection, QStringLiteral("grouped"));

    const TGroupRun run = RunGroupedWriter(PrepareWriter(QStringLiteral("grouped"), QStringLiteral("Append"), columns),
                                           rows);
    EXPECT_EQ(run.RunFailure, QString());
    EXPECT_EQ(run.Outcomes, QStringList(5, QStringLiteral("written")));
    // Loaded in one go, not sent again row by row after a refusal.
    EXPECT_EQ(StatementKinds(*Connection), (TRows{{"copy"}}));
    // The same rows go one at a time into the alone table to give the reference values.
    EXPECT_TRUE(RunWriter(PrepareWriter(QStringLiteral("alone"), QStringLiteral("Append"), columns), rows).isEmpty());

    const TRows grouped = Select(*Connection, select.arg(QStringLiteral("grouped")));
    ASSERT_EQ(grouped.size(), rows.size());
    // Checked directly as well, so a name changed the same way in both tables cannot pass.
    EXPECT_EQ(grouped.at(0).at(1), rows.at(0).at(1));
    EXPECT_EQ(grouped, Select(*Connection, select.arg(QStringLiteral("alone"))));
}

TEST_F(PostgresWriterTest, AppendedGroupsAreCopiedAndOtherLoadTypesKeepTheirStatements)
{
    struct TCase {
        const char* LoadType;
        const char* Statement;
    };
    // Append and Replace groups arrive as COPY, while Upsert stays a MERGE.
    const TCase cases[] = {{"Append", "copy"}, {"Replace", "copy"}, {"Upsert", "merge"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.LoadType);
        // Drops what the previous case created, so each case starts clean.
        for (const char* drop : {"drop table if exists orders", "drop table if exists statements",
                                 "drop function if exists record_statement()"})
            Execute(*Connection, QString::fromLatin1(drop));
        Execute(*Connection, QStringLiteral("create table orders (id integer primary key, name varchar(20) not null)"));
        RecordStatements(*Connection, QStringLiteral("orders"));
        TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QString::fromLatin1(c.LoadType), {"id", "name"},
                                            QStringLiteral("id"));
        const TGroupRun run = RunGroupedWriter(writer, FiveOrders({}));
        EXPECT_EQ(run.Outcomes, QStringList(5, QStringLiteral("written")));
        EXPECT_EQ(StatementKinds(*Connection), (TRows{{QString::fromLatin1(c.Statement)}}));
    }
}

TEST_F(PostgresWriterTest, ReplaceFallsBackToDeleteWhenTheTableCannotBeTruncated)
{
    Execute(*Connection, QStringLiteral("create table orders (id integer primary key, name varchar(20))"));
    Execute(*Connection, QStringLiteral("create table notes (order_id integer references orders (id))"));
    Execute(*Connection, QStringLiteral("insert into orders values (1, 'old')"));
    // notes references orders, so the table cannot be truncated. Replace must still remove the old
    // row and write only the new one.
    TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QStringLiteral("Replace"), {"id", "name"});

    EXPECT_TRUE(RunWriter(writer, {{"2", "new"}}).isEmpty());
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, name from orders")), (TRows{{"2", "new"}}));
}

}  // namespace
}  // namespace quillmar::test

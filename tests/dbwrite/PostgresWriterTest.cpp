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
    void SetUp() override
    {
        Connection = ConnectToNewPostgresDatabase();
        ASSERT_TRUE(Connection);
        Factory = std::make_unique<TDBConvertObjectFactory>(Connection->ProviderName(), *Connection);
        Options.SetDestination(*Factory);
    }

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
        const TGroupRun run = RunGroupedWriter(writer, FiveOrders(c.Bad));
        EXPECT_EQ(dynamic_cast<TUniDBWriter&>(writer).WriteMethod(), QStringLiteral("batch_operate"));
        EXPECT_EQ(run.RunFailure, QString());
        EXPECT_EQ(Select(*Connection, QStringLiteral("select id, name from orders order by id")), c.Kept);

        // The same records one at a time: the same rejections, word for word.
        Execute(*Connection, QStringLiteral("drop table orders"));
        Execute(*Connection, create);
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
    const QString pid = Select(*Connection, QStringLiteral("select pg_backend_pid()")).at(0).at(0);
    const QString database = Select(*Connection, QStringLiteral("select current_database()")).at(0).at(0);
    TDbConnectParams params = PostgresTestParams();
    params.Database = database;
    const std::unique_ptr<TDbConnection> other = PostgresConnection(params);
    other->Open();
    bool terminated = false;

    const TGroupRun run = RunGroupedWriter(writer, FiveOrders({}), -1, [&](size_t row) {
        if (row == 3) {
            Execute(*other, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
            terminated = true;
        }
    });

    ASSERT_TRUE(terminated) << run.RunFailure.toStdString();
    EXPECT_TRUE(run.Outcomes.isEmpty()) << run.Outcomes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.RunFailure.contains(QStringLiteral("terminat"))) << run.RunFailure.toStdString();
    EXPECT_EQ(Select(*other, QStringLiteral("select count(*) from orders")), (TRows{{"0"}}));
}

TEST_F(PostgresWriterTest, ReplaceFallsBackToDeleteWhenTheTableCannotBeTruncated)
{
    Execute(*Connection, QStringLiteral("create table orders (id integer primary key, name varchar(20))"));
    Execute(*Connection, QStringLiteral("create table notes (order_id integer references orders (id))"));
    Execute(*Connection, QStringLiteral("insert into orders values (1, 'old')"));
    TDataWriter& writer = PrepareWriter(QStringLiteral("orders"), QStringLiteral("Replace"), {"id", "name"});

    EXPECT_TRUE(RunWriter(writer, {{"2", "new"}}).isEmpty());
    EXPECT_EQ(Select(*Connection, QStringLiteral("select id, name from orders")), (TRows{{"2", "new"}}));
}

}  // namespace
}  // namespace quillmar::test

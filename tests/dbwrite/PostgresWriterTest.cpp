#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"
#include "WriterTestSupport.h"

#include "access/DbConnection.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/TableDestOptions.h"

#include <gtest/gtest.h>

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

/*
 * Runs statements built by the statement creator against a new PostgreSQL database through the
 * StatementRunner helper. It covers MERGE upserts, keyed updates, truncate and statements with
 * values written in as literals. SetUp gives each date and time column its own stored mask, and
 * Stored reads every value back as text for plain string comparison.
 */
#include "StatementRunner.h"

#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

using Rows = QList<QStringList>;

// The table has no unique key: MERGE needs none.
class PostgresStatements : public ::testing::Test {
protected:
    // The masks cover a day-first date, a microsecond timestamp, a moment with an offset and a
    // 12-hour time. Values written to those columns must follow them.
    void SetUp() override
    {
        FConnection = test::ConnectToNewPostgresDatabase();
        TDbScript(*FConnection)
            .Execute(QStringLiteral("create table orders (id integer, name text, born date, seen timestamp, "
                                    "seen_tz timestamptz, at_time time)"));
        FRunner = std::make_unique<test::StatementRunner>(*FConnection, QStringLiteral("orders"));
        TNameValueList& formats = FRunner->Table().DateFormats();
        formats.Append(QStringLiteral("born"), QStringLiteral("dd/mm/yyyy"));
        formats.Append(QStringLiteral("seen"), QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff"));
        formats.Append(QStringLiteral("seen_tz"), QStringLiteral("yyyy-mm-ddThh24:mi:ssTZR"));
        formats.Append(QStringLiteral("at_time"), QStringLiteral("hh24:mi:ss AM"));
    }

    // Stored values as text; the moment with a zone in UTC, whatever the
    // session's time zone.
    Rows Stored()
    {
        // Casting to text, and shifting seen_tz to UTC, keeps the expected strings independent of
        // the server's display settings.
        return FRunner->Rows(QStringLiteral("select id, name, born::text, seen::text, "
                                            "(seen_tz at time zone 'UTC')::text, at_time::text from orders order by id"));
    }

    std::unique_ptr<TDbConnection> FConnection;
    std::unique_ptr<test::StatementRunner> FRunner;
};

TEST_F(PostgresStatements, MergeInsertsNewKeysAndUpdatesExistingOnes)
{
    FRunner->Table().LoadType = QStringLiteral("Upsert");
    FRunner->Table().UpdateKey = QStringLiteral("ID");
    // Key 1 is inserted with full values and key 2 with empty ones. 2024-03-15T01:20:30+02:00
    // reads back as 2024-03-14 23:20:30 UTC, and 09:15:00 PM as 21:15:00.
    FRunner->Write({{"1", "Ann", "15/03/2024", "2024-03-15 10:20:30.123456", "2024-03-15T01:20:30+02:00", "09:15:00 PM"},
                    {"2", "Bob", "", "", "", ""}});
    // Key 2 already exists, so every column is updated. 10:00 at -05:30 is 15:30 UTC.
    FRunner->Write({{"2", "Robert", "01/02/1999", "1999-02-01 00:00:01.5", "1999-02-01T10:00:00-05:30", "07:00:00 AM"}});
    EXPECT_EQ(Stored(), Rows({{"1", "Ann", "2024-03-15", "2024-03-15 10:20:30.123456", "2024-03-14 23:20:30", "21:15:00"},
                              {"2", "Robert", "1999-02-01", "1999-02-01 00:00:01.5", "1999-02-01 15:30:00", "07:00:00"}}));
}

TEST_F(PostgresStatements, UpdateChangesTheRowOfTheKey)
{
    FRunner->Write({{"1", "Ann", "15/03/2024", "", "", ""}, {"2", "Bob", "", "", "", ""}});
    FRunner->Table().LoadType = QStringLiteral("Update");
    // The key is written in lower case, while the other upsert test uses ID.
    FRunner->Table().UpdateKey = QStringLiteral("id");
    // N/A in born stores null, as the <null> in the expected row shows.
    FRunner->Write({{"1", "Anne", "N/A", "", "", ""}});
    EXPECT_EQ(FRunner->Rows(QStringLiteral("select id, name, born::text from orders order by id")),
              Rows({{"1", "Anne", "<null>"}, {"2", "Bob", "<null>"}}));
}

TEST_F(PostgresStatements, TruncateEmptiesTheTable)
{
    FRunner->Write({{"1", "Ann", "", "", "", ""}});
    FRunner->Execute(FRunner->Creator().BuildTruncate());
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(PostgresStatements, ScriptLiteralsExecuteAsWritten)
{
    FRunner->Table().LoadType = QStringLiteral("Upsert");
    FRunner->Table().UpdateKey = QStringLiteral("id");
    // The statement is built with parameters, and each one is replaced in order by a literal
    // value. The name holds a quote and text shaped like a parameter name, which must stay data.
    // sysdate fills seen_tz with the current moment, so only non-null is checked, and - stores
    // null.
    QString statement = FRunner->Creator().BuildWriteStatement();
    const QStringList values = {QStringLiteral("3"), QStringLiteral("it's :p_born_0"), QStringLiteral("15/03/2024"),
                                QStringLiteral("2024-03-15 10:20:30.000001"), QStringLiteral("sysdate"),
                                QStringLiteral("-")};
    for (int i = 0; i < values.size(); ++i)
        statement = FRunner->Creator().SetValueIntoText(statement, i, values[i]);
    FRunner->Execute(statement);
    const Rows rows = FRunner->Rows(QStringLiteral("select id, name, born::text, seen::text, seen_tz is not null, "
                                                   "at_time from orders"));
    EXPECT_EQ(rows, Rows({{"3", "it's :p_born_0", "2024-03-15", "2024-03-15 10:20:30.000001", "True", "<null>"}}));
}

}  // namespace
}  // namespace quillmar

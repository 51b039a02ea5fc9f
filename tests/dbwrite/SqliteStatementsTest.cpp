/*
 * Runs generated statements against a real SQLite file. Each test gets a new database in a
 * temporary folder with an orders table, and a StatementRunner writes rows through the creator and
 * reads them back as text, with null shown as <null>. SetUp stores date formats for born and seen,
 * so values go in as source text and the stored text shows how they were converted.
 */
#include "StatementRunner.h"

#include "access/sqlite/SqliteConnection.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

using Rows = QList<QStringList>;

class SqliteStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        FConnection.Params().Database = FFolder.FilePath(QStringLiteral("data.db"));
        FConnection.Open();
        // id is the primary key, which is what the upsert's ON CONFLICT on the key relies on.
        TDbScript(FConnection)
            .Execute(QStringLiteral("create table orders (id integer primary key, name text, born date, "
                                    "seen timestamp)"));
        // The runner is made only after the table exists, for the table orders.
        FRunner = std::make_unique<test::StatementRunner>(FConnection, QStringLiteral("orders"));
        FRunner->Table().DateFormats().Append(QStringLiteral("born"), QStringLiteral("dd/mm/yyyy"));
        FRunner->Table().DateFormats().Append(QStringLiteral("seen"), QStringLiteral("yyyy-mm-ddThh24:mi:ssTZR"));
    }

    test::TempDir FFolder;
    TSqliteConnection FConnection;
    std::unique_ptr<test::StatementRunner> FRunner;
};

// The key is given as "ID" against the column id. The second write updates row 1. Offsets are
// stored in UTC: 08:00 at -01:00 becomes 09:00. "1/2/1999" read as dd/mm/yyyy gives 1999-02-01.
TEST_F(SqliteStatements, UpsertInsertsNewKeysAndUpdatesExistingOnes)
{
    FRunner->Table().LoadType = QStringLiteral("Upsert");
    FRunner->Table().UpdateKey = QStringLiteral("ID");
    FRunner->Write({{"1", "Ann", "15/03/2024", "2024-03-15T01:20:30+02:00"},
                    {"2", "Bob", "1/2/1999", "2024-03-15T12:00:00+00:00"}});
    FRunner->Write({{"1", "Anne", "16/03/2024", "2024-03-16T08:00:00-01:00"}});
    EXPECT_EQ(FRunner->Rows(QStringLiteral("select id, name, born, seen from orders order by id")),
              Rows({{"1", "Anne", "2024-03-16", "2024-03-16 09:00:00"}, {"2", "Bob", "1999-02-01", "2024-03-15 12:00:00"}}));
}

// The values are stored as text. strftime's %f shows three decimals, 30.123, while the stored text
// keeps all six. In row 2 the empty date and 1900-01-01 both become null.
TEST_F(SqliteStatements, DatesAreStoredAsTextThatTheDateFunctionsRead)
{
    FRunner->Table().DateFormats().SetValue(QStringLiteral("seen"), QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff"));
    FRunner->Write({{"1", "Ann", "15/03/2024", "2024-03-15 10:20:30.123456"}, {"2", "Bob", "", "1900-01-01"}});
    EXPECT_EQ(FRunner->Rows(QStringLiteral("select typeof(born), date(born) = born, strftime('%f', seen), "
                                           "julianday(seen) > julianday(born) from orders where id = 1")),
              Rows({{"text", "1", "30.123", "1"}}));
    EXPECT_EQ(FRunner->Rows(QStringLiteral("select seen from orders where id = 1")),
              Rows({{"2024-03-15 10:20:30.123456"}}));
    EXPECT_EQ(FRunner->Rows(QStringLiteral("select born, seen from orders where id = 2")), Rows({{"<null>", "<null>"}}));
}

// The first write uses the default load type and inserts. The second uses Update on key id and
// changes only row 2.
TEST_F(SqliteStatements, UpdateChangesTheRowOfTheKey)
{
    FRunner->Write({{"1", "Ann", "15/03/2024", ""}, {"2", "Bob", "", ""}});
    FRunner->Table().LoadType = QStringLiteral("Update");
    FRunner->Table().UpdateKey = QStringLiteral("id");
    FRunner->Write({{"2", "Robert", "01/01/2000", ""}});
    EXPECT_EQ(FRunner->Rows(QStringLiteral("select id, name, born from orders order by id")),
              Rows({{"1", "Ann", "2024-03-15"}, {"2", "Robert", "2000-01-01"}}));
}

// SQLite's BuildTruncate is a delete, so it runs and leaves the table empty.
TEST_F(SqliteStatements, ReplaceEmptiesTheTableWithoutTruncate)
{
    FRunner->Write({{"1", "Ann", "", ""}});
    FRunner->Execute(FRunner->Creator().BuildTruncate());
    EXPECT_TRUE(FRunner->Rows(QStringLiteral("select * from orders")).isEmpty());
}

// The literals go straight into the text. The name that looks like a variable and a comment is
// stored exactly as given, and N/A in seen becomes null.
TEST_F(SqliteStatements, ScriptLiteralsExecuteAsWritten)
{
    test::StatementRunner& runner = *FRunner;
    QString statement = runner.Creator().BuildWriteStatement();
    const QStringList values = {QStringLiteral("7"), QStringLiteral("O'Brien :p_born_0 --"), QStringLiteral("15/03/2024"),
                                QStringLiteral("N/A")};
    for (int i = 0; i < values.size(); ++i)
        statement = runner.Creator().SetValueIntoText(statement, i, values[i]);
    runner.Execute(statement);
    EXPECT_EQ(runner.Rows(QStringLiteral("select id, name, born, seen from orders")),
              Rows({{"7", "O'Brien :p_born_0 --", "2024-03-15", "<null>"}}));
}

// The column name holds a quote followed by a drop. After the write, orders still exists with no
// rows.
TEST_F(SqliteStatements, OutsideColumnNamesStayNames)
{
    // A JSON member name that tries to close its quotes.
    TDbScript(FConnection).Execute(QStringLiteral("create table odd (\"a\"\"); drop table orders; --\" text)"));
    // A second runner for the table odd on the same connection.
    test::StatementRunner odd(FConnection, QStringLiteral("odd"));
    odd.Write({{"x"}});
    EXPECT_EQ(odd.Rows(QStringLiteral("select * from odd")), Rows({{"x"}}));
    EXPECT_EQ(odd.Rows(QStringLiteral("select count(*) from orders")), Rows({{"0"}}));
}

}  // namespace
}  // namespace quillmar

/*
 * Runs the program end to end on the bundled example files in a temporary home. It works against a
 * SQLite database built from the example's own SQL script. Afterwards it checks what reached
 * ORDERS and ORDER_ITEMS, the bad file and the run log. One helper reads an example file from the
 * examples folder beside the test data. The other turns a query's rows into text lines for
 * comparison. The connection opened before the run is reused afterwards to read the tables the
 * program wrote.
 */
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// A file that cannot be opened gives an empty array, so its copy in the home is written empty and
// the later checks fail instead of this read.
QByteArray ExampleFile(const char* name)
{
    QFile file(S(QUILLMAR_TEST_DATA_DIR "/../examples/") + S(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns one string per row: the first `columns` values joined by '|'. For example, 1001, QL-100
// and 2 become "1001|QL-100|2".
QStringList Rows(TDbConnection& connection, const QString& sql, int columns)
{
    auto query = connection.CreateQuery();
    query->SetSQL(sql);
    QStringList rows;
    // Open places the query on the first row, and the loop stops once Eof reports the end, so an
    // empty result gives an empty list.
    for (query->Open(); !query->Eof(); query->Next()) {
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << query->Value(column).AsString();
        rows << values.join(S("|"));
    }
    return rows;
}

}  // namespace

// The bundled example, run as the demo runs it: a workspace of two sessions
// imports every item of every order into ORDER_ITEMS, then the orders into
// ORDERS, where the NOT NULL column rejects two of them (the orders come
// last: their bad file has the name an items bad file would have).
TEST(ExampleImportTest, ImportsTheExampleOrdersAndTheirItemsIntoSqlite)
{
    test::TempDir home;
    // The program looks up the workspace and sessions by bare name, so all four files are placed
    // side by side in the home.
    for (const char* name : {"orders.json", "orders.jif", "order_items.jif", "orders.jiw"})
        home.WriteFile(S(name), ExampleFile(name));
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = home.FilePath(S("orders.db"));
    connection->Open();
    // The schema comes from the example's script, so ORDERS carries the NOT NULL column that
    // rejects two orders.
    TDbScript(*connection).Execute(QString::fromUtf8(ExampleFile("orders.sql")));

    const test::TProcessResult result = test::RunQuillmar(
        home, {S("workspace=orders.jiw"), S("logfile=run.log"), S("dbtype=SQLite"), S("database=orders.db")});
    EXPECT_EQ(result.ExitCode, 2);  // finished, with rejected records

    // printf('%g') turns TOTAL into text without trailing zeros, for example 54 instead of 54.0.
    // The six rows are the eight orders less the two the log reports at rows 4 and 7.
    EXPECT_EQ(Rows(*connection,
                   S("select ORDER_ID, PLACED, CUSTOMER_NAME, printf('%g', TOTAL) from ORDERS order by ORDER_ID"), 4),
              (QStringList{S("1001|2026-03-01 09:15:00|Ada Lovelace|129.5"),
                           S("1002|2026-03-01 11:42:10|Alan Turing|54"),
                           S("1003|2026-03-02 08:05:33.250|Grace Hopper|310.25"),
                           S("1005|2026-03-04 10:00:00|Barbara Liskov|75.1"),
                           S("1006|2026-03-04|Edsger Dijkstra|1250"),
                           S("1008|2026-03-06 18:00:00|Tim Berners-Lee|388")}));
    // Every item, the two of order 1002 included, with its order's key; the
    // order without items has none.
    EXPECT_EQ(Rows(*connection, S("select ORDER_ID, SKU, QTY from ORDER_ITEMS order by ORDER_ID, SKU"), 3),
              (QStringList{S("1001|QL-100|2"), S("1002|QL-100|3"), S("1002|QL-220|1"), S("1003|QL-310|10"),
                           S("1004|QL-100|1"), S("1005|QL-220|4"), S("1006|QL-500|1"), S("1008|QL-100|6")}));

    const QByteArray badFile = home.ReadFile(S("orders_bad.txt"));
    // After a fixed three-byte prefix, the bad file starts with a header of the quoted source
    // field names.
    EXPECT_TRUE(badFile.startsWith("\xEF\xBB\xBF\"order_id\",\"placed\",\"customer.name\"")) << badFile.toStdString();
    // That is three CRLF line ends: one for the header and one for each of the two rejected
    // orders.
    EXPECT_EQ(badFile.count("\r\n"), 3);

    // The run log's lines in their order, without time stamps.
    QStringList heads;
    // Every log line starts with a bracketed time stamp to the millisecond. Lines that do not
    // match, such as the empty piece after the last CRLF, are dropped, and only the text after the
    // stamp is kept.
    static const QRegularExpression stamp(S("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] (.*)$"));
    for (const QString& line : QString::fromUtf8(home.ReadFile(S("run.log"))).split(S("\r\n"))) {
        const auto match = stamp.match(line);
        if (match.hasMatch())
            heads << match.captured(1);
    }
    // This is an ASSERT, because the indexed checks below would read past the end of a shorter
    // list.
    ASSERT_EQ(heads.size(), 20) << heads.join(S("\n")).toStdString();
    // The workspace first runs the items session, importing orders.json into ORDER_ITEMS.
    EXPECT_EQ(heads.mid(0, 6), (QStringList{S("[info]\torders.jiw"), S("[info]\torder_items.jif"), S("Start Convert"),
                                            S("[info]\tSourceOptions.PrepareConvert"), S("From File: orders.json"),
                                            S("To Table: \"ORDER_ITEMS\"")}));
    // The elapsed time varies from run to run, so only the fixed start is compared.
    EXPECT_TRUE(heads[6].startsWith(S("8 records    Elapsed: 00:00:")));
    EXPECT_EQ(heads.mid(7, 5), (QStringList{S("Total Convert Records: 8"), S("End Convert"), S("[info]\torders.jif"),
                                            S("Start Convert"), S("[info]\tSourceOptions.PrepareConvert")}));
    // The orders session's two write errors come before its From/To lines. They are followed by
    // the note that names the bad file.
    EXPECT_TRUE(heads[12].startsWith(S("Write Data Error, at:  Row 4")));
    EXPECT_TRUE(heads[13].startsWith(S("Write Data Error, at:  Row 7")));
    EXPECT_EQ(heads[14], S("On record index 9, Please see the Bad File: orders_bad.txt."));
    EXPECT_EQ(heads[15], S("From File: orders.json"));
    EXPECT_EQ(heads[16], S("To Table: \"ORDERS\""));
    EXPECT_TRUE(heads[17].startsWith(S("6 records    Elapsed: 00:00:")));
    // The record line for the orders ends with the count of rejected rows.
    EXPECT_TRUE(heads[17].endsWith(S(".  2 rows can not convert.")));
    EXPECT_EQ(heads.mid(18), (QStringList{S("Total Convert Records: 6"), S("End Convert")}));
}

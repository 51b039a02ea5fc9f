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

QByteArray ExampleFile(const char* name)
{
    QFile file(S(QUILLMAR_TEST_DATA_DIR "/../examples/") + S(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The bundled example, run as the demo runs it: the session imports the
// orders into SQLite, the NOT NULL column rejects two of them.
TEST(ExampleImportTest, ImportsTheExampleOrdersIntoSqlite)
{
    test::TempDir home;
    for (const char* name : {"orders.json", "orders.jif"})
        home.WriteFile(S(name), ExampleFile(name));
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = home.FilePath(S("orders.db"));
    connection->Open();
    TDbScript(*connection).Execute(QString::fromUtf8(ExampleFile("orders.sql")));

    const test::TProcessResult result = test::RunQuillmar(home, {S("session=orders.jif"), S("logfile=run.log")});
    EXPECT_EQ(result.ExitCode, 2);  // finished, with rejected records

    auto query = connection->CreateQuery();
    query->SetSQL(S("select ORDER_ID, PLACED, CUSTOMER_NAME, printf('%g', TOTAL) from ORDERS order by ORDER_ID"));
    QStringList rows;
    for (query->Open(); !query->Eof(); query->Next())
        rows << QStringList{query->Value(0).AsString(), query->Value(1).AsString(), query->Value(2).AsString(),
                            query->Value(3).AsString()}
                    .join(S("|"));
    EXPECT_EQ(rows, (QStringList{S("1001|2026-03-01 09:15:00|Ada Lovelace|129.5"),
                                 S("1002|2026-03-01 11:42:10|Alan Turing|54"),
                                 S("1003|2026-03-02 08:05:33.250|Grace Hopper|310.25"),
                                 S("1005|2026-03-04 10:00:00|Barbara Liskov|75.1"),
                                 S("1006|2026-03-04|Edsger Dijkstra|1250"),
                                 S("1008|2026-03-06 18:00:00|Tim Berners-Lee|388")}));

    const QByteArray badFile = home.ReadFile(S("orders_bad.txt"));
    EXPECT_TRUE(badFile.startsWith("\xEF\xBB\xBF\"order_id\",\"placed\",\"customer.name\"")) << badFile.toStdString();
    EXPECT_EQ(badFile.count("\r\n"), 3);

    // The run log's lines in their order, without time stamps.
    QStringList heads;
    static const QRegularExpression stamp(S("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] (.*)$"));
    for (const QString& line : QString::fromUtf8(home.ReadFile(S("run.log"))).split(S("\r\n"))) {
        const auto match = stamp.match(line);
        if (match.hasMatch())
            heads << match.captured(1);
    }
    ASSERT_GE(heads.size(), 10) << heads.join(S("\n")).toStdString();
    EXPECT_EQ(heads.mid(0, 3), (QStringList{S("[info]\torders.jif"), S("Start Convert"), S("[info]\tSourceOptions.PrepareConvert")}));
    EXPECT_TRUE(heads[3].startsWith(S("Write Data Error, at:  Row 4")));
    EXPECT_TRUE(heads[4].startsWith(S("Write Data Error, at:  Row 7")));
    EXPECT_EQ(heads[5], S("On record index 9, Please see the Bad File: orders_bad.txt."));
    EXPECT_EQ(heads[6], S("From File: orders.json"));
    EXPECT_EQ(heads[7], S("To Table: \"ORDERS\""));
    EXPECT_TRUE(heads[8].startsWith(S("6 records    Elapsed: 00:00:")));
    EXPECT_TRUE(heads[8].endsWith(S(".  2 rows can not convert.")));
    EXPECT_EQ(heads.mid(9), (QStringList{S("Total Convert Records: 6"), S("End Convert")}));
}

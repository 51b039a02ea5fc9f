/*
 * Runs the program end to end against the PostgreSQL test server. The test writes a two-row JSON
 * file and a session file into a temporary home, then starts the program with the server's logon
 * parameters plus the session, a log file and create_table=1. It checks the exit code and the
 * create statement in the log. It then reads the new table's columns and key back through the
 * dictionary and compares the loaded rows.
 */
#include "access/DbQuery.h"
#include "schema/PostgresDBDictionary.h"
#include "support/PostgresTestServer.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace quillmar;

using quillmar::test::S;

// The real program, logged on to the test server from its command line,
// creates the session's table under the session's own (mixed-case) name
// and loads it.
TEST(PostgresCreateTableProcessTest, CreatesTheMissingTableFromTheSampleThenImports)
{
    TDbConnectParams server;
    // Without test server settings this test fails rather than skips.
    ASSERT_TRUE(test::LoadPostgresTestSettings(server));
    // A random 12-character suffix keeps runs from sharing a table, and the capital P makes the
    // name mixed-case, so it has to be quoted.
    const QString table = S("People_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    test::TempDir home;
    home.WriteFile(S("people.json"), R"([
      {"id": 1, "name": "Ann", "joined": "2024-01-05 10:00:00", "score": 1.25},
      {"id": 2, "name": "Bob", "joined": "2024-02-06 11:30:00", "score": 2}
    ])");
    home.WriteFile(S("people.jif"), (S("[Load]\r\nConvertType=JsonToTable\r\nSourceType=Json\r\nDestType=Table\r\n"
                                       "SourceStoreType=File\r\nSourceFile=people.json\r\nDataItem=[]\r\n"
                                       "DestSchema=public\r\nDestTable=%1\r\nLoadType=3\r\nUpdateKey=ID\r\n"
                                       "ErrorsToAllow=0\r\n")
                                         .arg(table))
                                        .toUtf8());
    const QStringList args = test::PostgresLogonParams(server)
                             + QStringList{S("session=people.jif"), S("logfile=run.log"), S("create_table=1")};
    const test::TProcessResult result = test::RunQuillmar(home, args);
    const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
    EXPECT_EQ(result.ExitCode, 0) << log.toStdString();
    // Types follow the JSON sample: whole numbers become bigint, names varchar(255), date-time
    // texts timestamp and scores numeric, and id carries the primary key.
    EXPECT_TRUE(log.contains(S("create table \"public\".\"%1\" (\r\n\"id\" bigint not null ,\r\n\"name\" varchar(255),\r\n"
                               "\"joined\" timestamp,\r\n\"score\" numeric,\r\nCONSTRAINT pk_%1 PRIMARY KEY(\"id\")\r\n)")
                                 .arg(table)))
        << log.toStdString();

    const auto connection = test::PostgresConnection(server);
    connection->Open();
    TPostgresDBDictionary dictionary;
    dictionary.SetConnection(*connection);
    // The name is passed quoted so the dictionary keeps its mixed case.
    const std::unique_ptr<TTableInfo> info = dictionary.GetTableInfo(S("public"), S("\"%1\"").arg(table));
    EXPECT_EQ(info->FieldNames, (QStringList{S("id"), S("name"), S("joined"), S("score")}));
    EXPECT_EQ(info->PrimaryKeys.Names(), QStringList{S("id")});

    const auto query = connection->CreateQuery();
    // Each row is joined into one text, so both rows are checked in one expectation; the score 2
    // reads back as 2.
    query->SetSQL(S("select id::text || '|' || name || '|' || joined::text || '|' || score::text from public.\"%1\" order by id")
                      .arg(table));
    QStringList rows;
    for (query->Open(); !query->Eof(); query->Next())
        rows << query->Value(0).AsString();
    EXPECT_EQ(rows, (QStringList{S("1|Ann|2024-01-05 10:00:00|1.25"), S("2|Bob|2024-02-06 11:30:00|2")}));
}

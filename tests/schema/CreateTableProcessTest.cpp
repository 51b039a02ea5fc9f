/*
 * Runs the program as a separate process to import a two-row JSON file into a table of a new
 * SQLite file, with and without the create_table switch. Each run gets a session file, a log file
 * and the fixture's own folder; the test then opens the database itself and checks columns, the
 * primary key and rows through the SQLite dictionary and plain queries. Connect must come before
 * any row or dictionary check.
 */
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "schema/SqliteDBDictionary.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// "score" holds 1.5 in one record and 2 in the other, so the created column must take both; the
// log check expects it typed real.
const char* const People = R"([
  {"id": 1, "name": "Ann", "joined": "2024-01-05 10:00:00", "score": 1.5},
  {"id": 2, "name": "Bob", "joined": "2024-02-06 11:30:00", "score": 2}
])";

// An upsert of people.json into the table People of people.db; `extra`
// adds session keys.
QByteArray Session(const char* extra)
{
    // The extra keys are placed before the [TargetDB] header, so they belong to the [Load]
    // section.
    return QByteArray("[Load]\r\nConvertType=JsonToTable\r\nSourceType=Json\r\nDestType=Table\r\n"
                      "SourceStoreType=File\r\nSourceFile=people.json\r\nDataItem=[]\r\n"
                      "DestTable=People\r\nLoadType=3\r\nErrorsToAllow=0\r\n")
           + extra + "[TargetDB]\r\nDBType=SQLite\r\nDatabase=people.db\r\n";
}

// The real program imports into a fresh SQLite file whose table does not
// exist yet.
class CreateTableProcessTest : public ::testing::Test {
protected:
    // The temporary folder is a fixture field, so each test starts from a fresh folder with no
    // people.db in it.
    void SetUp() override { home.WriteFile(S("people.json"), People); }

    // The session is written again on each call, so a test can run the program several times with
    // different keys; create_table=1 is passed only when asked for.
    test::TProcessResult Run(const char* extra, bool createTable)
    {
        home.WriteFile(S("people.jif"), Session(extra));
        QStringList args{S("session=people.jif"), S("logfile=run.log")};
        if (createTable)
            args << S("create_table=1");
        return test::RunQuillmar(home, args);
    }

    QString Log() const { return QString::fromUtf8(home.ReadFile(S("run.log"))); }

    // Opens the same database file the program wrote and binds the dictionary to that connection.
    void Connect()
    {
        connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
        connection->Params().Database = home.FilePath(S("people.db"));
        connection->Open();
        dictionary.SetConnection(*connection);
    }

    // Each row becomes one string with field values joined by "|", for example "1|Ann|2024-01-05
    // 10:00:00|1.5".
    QStringList Rows(const QString& sql) const
    {
        const auto query = connection->CreateQuery();
        query->SetSQL(sql);
        QStringList rows;
        for (query->Open(); !query->Eof(); query->Next()) {
            QStringList values;
            for (int i = 0; i < query->FieldCount(); ++i)
                values << query->Value(i).AsString();
            rows << values.join(S("|"));
        }
        return rows;
    }

    test::TempDir home;
    std::unique_ptr<TDbConnection> connection;
    TSqliteDBDictionary dictionary;
};

}  // namespace

// With UpdateKey=id, the logged create statement must make id "not null" and the primary key, and
// type name, joined and score as varchar(255), datetime and real.
TEST_F(CreateTableProcessTest, CreatesTheMissingTableFromTheSampleThenImports)
{
    const test::TProcessResult result = Run("UpdateKey=id\r\n", true);
    EXPECT_EQ(result.ExitCode, 0) << Log().toStdString();
    EXPECT_TRUE(Log().contains(S("create table \"People\" (\r\n\"id\" integer not null ,\r\n\"name\" varchar(255),\r\n"
                                 "\"joined\" datetime,\r\n\"score\" real,\r\nCONSTRAINT pk_People PRIMARY KEY(\"id\")\r\n)")))
        << Log().toStdString();

    Connect();
    const std::unique_ptr<TTableInfo> table = dictionary.GetTableInfo(QString(), S("People"));
    EXPECT_EQ(table->FieldNames, (QStringList{S("id"), S("name"), S("joined"), S("score")}));
    EXPECT_EQ(table->PrimaryKeys.Names(), QStringList{S("id")});
    const QStringList rows{S("1|Ann|2024-01-05 10:00:00|1.5"), S("2|Bob|2024-02-06 11:30:00|2")};
    // printf('%g', ...) turns the real values into 1.5 and 2, so the expected rows do not depend
    // on how SQLite writes a real.
    EXPECT_EQ(Rows(S("select id, name, joined, printf('%g', score) from People order by id")), rows);

    // The table exists now: a second run only upserts.
    const test::TProcessResult again = Run("UpdateKey=id\r\n", true);
    // A single "create table" in the log and unchanged rows show that the second run found the
    // table and only upserted the same two records by id.
    EXPECT_EQ(again.ExitCode, 0) << Log().toStdString();
    EXPECT_EQ(Log().count(S("create table")), 1);
    EXPECT_EQ(Rows(S("select id, name, joined, printf('%g', score) from People order by id")), rows);
}

// The mapped names replace the JSON names as column names, and the update key names a mapped
// column, so it becomes the primary key.
TEST_F(CreateTableProcessTest, MappedFieldsNameTheColumnsAndTheKey)
{
    const test::TProcessResult result =
        Run("DestFields=PERSON_ID***|PERSON NAME***|JOINED_AT***|SCORE***\r\nUpdateKey=PERSON_ID\r\n", true);
    EXPECT_EQ(result.ExitCode, 0) << Log().toStdString();
    Connect();
    const std::unique_ptr<TTableInfo> table = dictionary.GetTableInfo(QString(), S("People"));
    EXPECT_EQ(table->FieldNames, (QStringList{S("PERSON_ID"), S("PERSON NAME"), S("JOINED_AT"), S("SCORE")}));
    EXPECT_EQ(table->PrimaryKeys.Names(), QStringList{S("PERSON_ID")});
    // "PERSON NAME" contains a space and needs double quotes in the query.
    EXPECT_EQ(Rows(S("select PERSON_ID, \"PERSON NAME\" from People order by 1")), (QStringList{S("1|Ann"), S("2|Bob")}));
}

// Without create_table=1 the missing table is an error; with it, an update key that is not among
// the columns is refused. Both runs must exit with 1, log the reason and leave the database with
// no tables.
TEST_F(CreateTableProcessTest, AMissingTableWithoutTheParameterOrWithAForeignKeyFailsAndCreatesNothing)
{
    struct Case {
        const char* Extra;
        bool CreateTable;
        const char* LogText;
    };
    for (const Case& c : {Case{"UpdateKey=id\r\n", false, "[error]"},
                          Case{"UpdateKey=email\r\n", true, "the update key email is not one of its columns"}}) {
        const test::TProcessResult result = Run(c.Extra, c.CreateTable);
        EXPECT_EQ(result.ExitCode, 1) << Log().toStdString();
        EXPECT_TRUE(Log().contains(S(c.LogText))) << Log().toStdString();
        Connect();
        EXPECT_TRUE(dictionary.GetTables(QString()).isEmpty());
        // The connection is dropped after each pass so that the next Connect opens the file anew.
        connection.reset();
    }
}

/*
 * Tests TSqliteConnection against real database files in a temporary folder. The areas covered are
 * opening, data kept across connections, errors for bad paths, one statement per query, result
 * column types, triggers run from scripts, metadata and the bytes stored for bound texts. The
 * SqliteDriver fixture opens data.db before each test. Some tests build a second connection to
 * reopen that file or to try paths that must fail. Scripts run through TDbScript, single
 * statements through queries the connection creates.
 */
#include "access/DbErrors.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "access/sqlite/SqliteConnection.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// FFolder is declared before FConnection, so the connection is destroyed first and closes its file
// before the folder object is destroyed.
class SqliteDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        FConnection.Params().Database = FFolder.FilePath(QStringLiteral("data.db"));
        FConnection.Open();
    }

    test::TempDir FFolder;
    TSqliteConnection FConnection;
};

TEST_F(SqliteDriver, OpeningCreatesTheFileAndReportsTheLibraryVersion)
{
    EXPECT_TRUE(FConnection.Connected());
    EXPECT_TRUE(QFileInfo::exists(FFolder.FilePath(QStringLiteral("data.db"))));
    // SQLITE_VERSION comes from the sqlite3.h header this test is built with.
    EXPECT_EQ(FConnection.ServerVersion(), QString::fromLatin1(SQLITE_VERSION));
    FConnection.Close();
    EXPECT_FALSE(FConnection.Connected());
}

TEST_F(SqliteDriver, DataSurvivesInTheFile)
{
    TDbScript(FConnection).Execute(QStringLiteral("create table kept (x integer); insert into kept values (5);"));
    // Closing before reopening shows that the row reached the file rather than being held only by
    // the first connection.
    FConnection.Close();
    TSqliteConnection reopened;
    reopened.Params().Database = FFolder.FilePath(QStringLiteral("data.db"));
    reopened.Open();
    const auto query = reopened.CreateQuery();
    query->SetSQL(QStringLiteral("select x from kept"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsInteger(), 5);
}

TEST_F(SqliteDriver, FileInMissingFolderFailsNamingThePath)
{
    TSqliteConnection connection;
    const QString path = FFolder.FilePath(QStringLiteral("missing/folder/x.db"));
    connection.Params().Database = path;
    try {
        connection.Open();
        // FAIL() returns from the test, so reaching it means Open did not throw.
        FAIL() << "opened a database in a missing folder";
    } catch (const EDatabaseError& error) {
        // The message must carry both SQLite's own text and the path, so the reader can tell which
        // file could not be opened.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("unable to open database file"))) << error.what();
        EXPECT_TRUE(error.Message().contains(path)) << error.what();
    }
    EXPECT_FALSE(connection.Connected());
}

TEST_F(SqliteDriver, EmptyPathIsRefused)
{
    // A fresh connection has an empty Database path; Open is expected to throw on it rather than
    // open anything.
    TSqliteConnection connection;
    EXPECT_THROW(connection.Open(), EDatabaseError);
}

TEST_F(SqliteDriver, OneQueryRefusesSeveralStatements)
{
    TDbScript(FConnection).Execute(QStringLiteral("create table one (x integer)"));
    const auto query = FConnection.CreateQuery();
    query->SetSQL(QStringLiteral("insert into one values (1); insert into one values (2)"));
    // The whole text is refused, so neither insert runs. This is why the count below is 1 and the
    // max is 3: only the row from the statement with a trailing terminator exists.
    EXPECT_THROW(query->Execute(), EDbStatementError);
    // A trailing terminator or comment is not a second statement.
    query->SetSQL(QStringLiteral("insert into one values (3); -- done"));
    query->Execute();
    query->SetSQL(QStringLiteral("select count(*), max(x) from one"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsInteger(), 1);
    EXPECT_EQ(query->Value(1).AsInteger(), 3);
}

TEST_F(SqliteDriver, ExpressionColumnsTakeTheTypeOfTheirValue)
{
    const auto query = FConnection.CreateQuery();
    query->SetSQL(QStringLiteral("select 1, 2.5, 'x', x'00ff', null"));
    query->Open();
    // Without declared column types, each column takes the type of its value: integer gives
    // ftLargeint, real gives ftFloat, text gives ftString and blob gives ftBlob.
    EXPECT_EQ(query->Field(0).DataType, TFieldType::ftLargeint);
    EXPECT_EQ(query->Field(1).DataType, TFieldType::ftFloat);
    EXPECT_EQ(query->Field(2).DataType, TFieldType::ftString);
    EXPECT_EQ(query->Field(3).DataType, TFieldType::ftBlob);
    // The explicit length is needed because the blob starts with a zero byte, which would end a C
    // string.
    EXPECT_EQ(query->Value(3).AsBytes(), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(query->Value(4).IsNull());
}

TEST_F(SqliteDriver, TriggerBodyRunsFromAScript)
{
    // The splitter must keep the trigger's inner insert inside the create trigger statement. If it
    // split there, the trigger would not be created and log would stay empty.
    TDbScript(FConnection)
        .Execute(QStringLiteral("create table a (x integer); create table log (x integer);\n"
                                "create trigger a_log after insert on a begin\n"
                                "  insert into log values (new.x);\n"
                                "end;\n"
                                "insert into a values (4);"));
    const auto query = FConnection.CreateQuery();
    query->SetSQL(QStringLiteral("select x from log"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsInteger(), 4);
}

TEST_F(SqliteDriver, MetaDataIgnoresSchemaAndHidesInternalTables)
{
    TDbScript(FConnection)
        .Execute(QStringLiteral("create table Items (id integer primary key autoincrement, name varchar(5));"
                                "insert into Items (name) values ('a')"));
    const auto meta = FConnection.CreateMetaData();
    // The schema "whatever" is passed on purpose: the result must still hold the table, so the
    // schema filter has no effect.
    const QList<TMetaTable> tables = meta->GetTables({QStringLiteral("whatever"), QString(), QString()});
    ASSERT_EQ(tables.size(), 1);  // no sqlite_sequence
    EXPECT_EQ(tables[0].TableName, QStringLiteral("Items"));
    // SQLite names compare without regard to case.
    EXPECT_EQ(meta->GetColumns({QString(), QStringLiteral("ITEMS"), QString()}).size(), 2);
}

// Each text is stored as the UTF-8 QString::toUtf8 gives, a surrogate
// without its pair included, whatever the texts bound before it through the
// same prepared statement.
TEST_F(SqliteDriver, BoundTextsAreStoredAsTheirUtf8)
{
    // The list mixes lengths so that a short text follows long ones through the same prepared
    // statement. It includes an empty QString, characters outside the BMP, lone and reversed
    // surrogates, an embedded nul and 200 euro signs.
    const QString texts[] = {
        QStringLiteral("plain ascii"),
        QString(),
        QStringLiteral("\u00e9\u00df \u20ac\u4e2d \U0001F600 end"),
        QStringLiteral("x"),
        QStringView(u"\u07FF\u0800\uFFFF\uFFFE\uFEFF").toString(),
        QStringView(u"high alone \xD83D at the end \xD83D").toString(),
        QStringView(u"low alone \xDE00, two highs \xD83D\xD83D\xDE00, reversed \xDE00\xD83D").toString(),
        QString(QChar(0)) + QStringLiteral("after a nul"),
        QString(200, QChar(0x20AC)),
        QStringLiteral("short again"),
    };
    TDbScript(FConnection).Execute(QStringLiteral("create table texts (n integer, t text)"));
    const auto insert = FConnection.CreateQuery();
    insert->SetSQL(QStringLiteral("insert into texts values (:n, :t)"));
    // Prepared once and reused for every row, as the test's comment above requires.
    insert->Prepare();
    int n = 0;
    for (const QString& text : texts) {
        insert->ParamByName(QStringLiteral("n")).SetValue(TDbValue::FromInteger(n++));
        insert->ParamByName(QStringLiteral("t")).SetValue(TDbValue::FromString(text));
        insert->Execute();
    }
    const auto select = FConnection.CreateQuery();
    // hex(t) returns the stored bytes as upper-case hex, so comparing it with
    // toUtf8().toHex().toUpper() checks the exact bytes rather than a decoded string.
    select->SetSQL(QStringLiteral("select n, hex(t) from texts order by n"));
    select->Open();
    for (const QString& text : texts) {
        // ASSERT stops the loop if fewer rows came back than texts were inserted.
        ASSERT_FALSE(select->Eof());
        EXPECT_EQ(select->Value(1).AsString(), QString::fromLatin1(text.toUtf8().toHex().toUpper()))
            << "text " << select->Value(0).AsInteger();
        select->Next();
    }
}

}  // namespace
}  // namespace quillmar

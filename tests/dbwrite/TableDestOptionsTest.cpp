/*
 * Tests how TTableDestOptions reads the Load section of a session file: field lists in the current
 * and older separator formats, load type numbers, and older key names. It also tests saving and
 * reloading, and the order of the messages from CheckOptions. Against a SQLite file, it tests that
 * AfterLoad fills the table structure from the database, and it checks MapAllColumns and
 * ChooseWriter. SessionFile writes a file named s.jif that holds one [Load] section with the given
 * key lines.
 */
#include "support/ExceptionMessage.h"
#include "support/OptionsRoundTrip.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "WriterTestSupport.h"

#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/SqlWriter.h"
#include "dbwrite/TableDestOptions.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

// This matches the "[Load]" header that SessionFile writes.
const QString SECTION = QStringLiteral("Load");

class TableDestOptionsTest : public ::testing::Test {
protected:
    // loadSection holds raw key lines with CRLF endings, placed straight after the header.
    QString SessionFile(const QByteArray& loadSection)
    {
        return Dir.WriteFile(QStringLiteral("s.jif"), "[Load]\r\n" + loadSection);
    }

    TempDir Dir;
    TTableDestOptions Options;
};

TEST_F(TableDestOptionsTest, DestFieldsEntriesGiveNamesFormatsAndNullMarkers)
{
    struct TCase {
        QByteArray Value;
        QStringList Names;
        QStringList Formats;
        QStringList NullIfs;
    };
    // Entries are split at "|" and their parts at "*": name, type, format and NULLIF. The type
    // appears in no checked list, so "A*VARCHAR2(10)**" gives name A with an empty format and an
    // empty marker.
    const TCase cases[] = {
        {"A*VARCHAR2(10)**|B*DATE*yyyy-mm-dd*N/A", {"A", "B"}, {"", "yyyy-mm-dd"}, {"", "N/A"}},
        // Older sessions: three parts separated by commas, the third the NULL marker.
        {"A,NUMBER,-", {"A"}, {""}, {"-"}},
        {"A#NUMBER#x|B#DATE#y", {"A", "B"}, {"", ""}, {"x", "y"}},
        // An asterisk anywhere decides the separator, commas stay in the parts.
        {"A*NUMBER(10,2)*#,##*-", {"A"}, {"#,##"}, {"-"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value.constData());
        Options.LoadFromFile(SessionFile("DestFields=" + c.Value + "\r\n"), SECTION);
        EXPECT_EQ(Options.FieldNames, c.Names);
        QStringList formats;
        QStringList nullIfs;
        // The formats and markers are looked up by name in field order, so they can be compared as
        // lists.
        for (const QString& name : Options.FieldNames) {
            formats << Options.FieldFormats.Value(name);
            nullIfs << Options.FieldNullIfs.Value(name);
        }
        EXPECT_EQ(formats, c.Formats);
        EXPECT_EQ(nullIfs, c.NullIfs);
    }
}

TEST_F(TableDestOptionsTest, MalformedDestFieldsStopTheLoadNamingTheEntry)
{
    struct Case {
        const char* value;
        const char* entry;
    };
    // Entries are numbered from 1 after the split at "|". "A*B" has too few parts. A trailing "|"
    // leaves an empty entry 2. In "ID***|NAME", the second entry has no separators.
    const Case cases[] = {{"A*B", "1, \"A*B\""}, {"A*NUMBER*x|", "2, \"\""}, {"ID***|NAME", "2, \"NAME\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString file = SessionFile(QByteArray("DestFields=") + c.value + "\r\n");
        EXPECT_EQ(test::MessageOf([&] { Options.LoadFromFile(file, SECTION); }),
                  QStringLiteral("Parse Fields Error: DestFields entry %1, needs a field name, a type, a "
                                 "format and a NULLIF text joined by \"*\" (as in NAME***).")
                      .arg(QString::fromUtf8(c.entry)));
    }
}

// An empty DestFields leaves the earlier field KEEP in place. Schema fills both schema options,
// and Table gives the table name.
TEST_F(TableDestOptionsTest, EmptyDestFieldsLeaveTheFieldsAndOlderKeysAreRead)
{
    Options.AddField(QStringLiteral("KEEP"), {}, {}, true);
    Options.LoadFromFile(SessionFile("Schema=S1\r\nTable=T1\r\nDestFields=\r\n"), SECTION);
    EXPECT_EQ(Options.FieldNames, QStringList{QStringLiteral("KEEP")});
    EXPECT_EQ(Options.SchemaOptions().Schema, QStringLiteral("S1"));
    EXPECT_EQ(Options.TableOptions().Schema, QStringLiteral("S1"));
    EXPECT_EQ(Options.TableOptions().TableName, QStringLiteral("T1"));

    // Fields is read as the field list when the file has no DestFields.
    Options.LoadFromFile(SessionFile("Fields=X*NUMBER**\r\n"), SECTION);
    EXPECT_EQ(Options.FieldNames, QStringList{QStringLiteral("X")});
}

TEST_F(TableDestOptionsTest, LoadTypeNumbersMapToTheFourNamesAndOthersAreRefused)
{
    // Load type 2 is Update, and the key read with it is kept.
    Options.LoadFromFile(SessionFile("LoadType=2\r\nUpdateKey=ID\r\n"), SECTION);
    EXPECT_EQ(Options.TableOptions().LoadType, QStringLiteral("Update"));
    EXPECT_EQ(Options.TableOptions().UpdateKey, QStringLiteral("ID"));

    for (const char* value : {"7", "-1", "4", "two", "1.5"}) {
        try {
            Options.LoadFromFile(SessionFile(QByteArray("LoadType=") + value + "\r\n"), SECTION);
            // ADD_FAILURE lets the loop go on and test the remaining values.
            ADD_FAILURE() << "loaded LoadType=" << value;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("LoadType \"%1\" is not a load type: use 0 (Append), 1 (Replace), "
                                                  "2 (Update) or 3 (Upsert).")
                                       .arg(QString::fromUtf8(value)));
        }
    }

    // New options are used, because Options holds Update from the first load. A file without
    // LoadType must then give Append.
    TTableDestOptions fresh;
    fresh.LoadFromFile(SessionFile("DestTable=T\r\n"), SECTION);
    EXPECT_EQ(fresh.TableOptions().LoadType, QStringLiteral("Append"));
}

TEST_F(TableDestOptionsTest, SavingWritesEveryKeyAndReloadsEqual)
{
    Options.SchemaOptions().Schema = QStringLiteral("SALES");
    Options.TableOptions().TableName = QStringLiteral("ORDERS");
    Options.TableOptions().LoadType = QStringLiteral("Upsert");
    Options.TableOptions().UpdateKey = QStringLiteral("ID");
    Options.TableOptions().SaveToSqlFile = QStringLiteral("/tmp/out.sql");
    Options.TableOptions().SqlToSqlEncoding = QStringLiteral("UTF-8");
    Options.AddField(QStringLiteral("ID"), {}, QStringLiteral("NULL"), true);
    Options.AddField(QStringLiteral("BORN"), QStringLiteral("yyyy-mm-dd"), {}, true);
    // The expected text shows Upsert saved as 3 and each field as name*type*format*nullif with an
    // empty type, for example "BORN**yyyy-mm-dd*".
    ExpectOptionsRoundTrip(Options, "DestSchema=SALES\r\nDestTable=ORDERS\r\nLoadType=3\r\nUpdateKey=ID\r\n"
                                    "SaveToSqlFile=/tmp/out.sql\r\nSqlToSqlEncoding=UTF-8\r\n"
                                    "DestFields=ID***NULL|BORN**yyyy-mm-dd*\r\n");

    const QString file = Dir.FilePath(QStringLiteral("saved.jif"));
    Options.SaveToFile(file, SECTION);
    TTableDestOptions reloaded;
    reloaded.LoadFromFile(file, SECTION);
    // Only the encoding is changed after the reload, so the false result shows that Equals
    // compares SqlToSqlEncoding.
    reloaded.TableOptions().SqlToSqlEncoding = QStringLiteral("ANSI");
    EXPECT_FALSE(reloaded.Equals(Options));
}

// An empty load type is written as 1, and UpdateKey is left out because Replace uses no key.
// Reloading then gives Replace.
TEST_F(TableDestOptionsTest, AnEmptyLoadTypeIsSavedAsReplaceAndTheKeyOnlyForKeyedLoads)
{
    Options.TableOptions().TableName = QStringLiteral("T");
    Options.TableOptions().UpdateKey = QStringLiteral("ID");
    const QString file = Dir.FilePath(QStringLiteral("empty.jif"));
    Options.SaveToFile(file, SECTION);

    const TMyIniFile ini(file);
    EXPECT_EQ(ini.ReadString(SECTION, QStringLiteral("LoadType"), {}), QStringLiteral("1"));
    EXPECT_FALSE(ini.ValueExists(SECTION, QStringLiteral("UpdateKey")));
    TTableDestOptions reloaded;
    reloaded.LoadFromFile(file, SECTION);
    EXPECT_EQ(reloaded.TableOptions().LoadType, QStringLiteral("Replace"));
}

// The messages come in the order table, load type, key, then the key's mapping. The key ID is
// accepted once "id" is mapped, so the match ignores letter case.
TEST_F(TableDestOptionsTest, CheckOptionsNamesWhatIsMissing)
{
    EXPECT_EQ(Options.CheckOptions(), QStringLiteral("select table name"));
    Options.TableOptions().TableName = QStringLiteral("T");
    EXPECT_EQ(Options.CheckOptions(), QStringLiteral("select load type"));
    Options.TableOptions().LoadType = QStringLiteral("Update");
    EXPECT_EQ(Options.CheckOptions(), QStringLiteral("select update key"));
    Options.TableOptions().UpdateKey = QStringLiteral("ID");
    Options.AddField(QStringLiteral("NAME"), {}, {}, true);
    EXPECT_EQ(Options.CheckOptions(), QStringLiteral("Please check Update Key: ID"));
    Options.AddField(QStringLiteral("id"), {}, {}, true);
    EXPECT_EQ(Options.CheckOptions(), QString());
}

// The fixture creates ORDERS with four columns on a fresh SQLite file and sets an Append load into
// it.
class TableDestOptionsSqliteTest : public TableDestOptionsTest {
protected:
    void SetUp() override
    {
        Connection = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
        Connection->Params().Database = Dir.FilePath(QStringLiteral("dest.db"));
        Connection->Open();
        Execute(*Connection, QStringLiteral("create table ORDERS (ID integer, NAME varchar(30), BORN date, AMOUNT double)"));
        Factory = std::make_unique<TDBConvertObjectFactory>(QStringLiteral("SQLite"), *Connection);
        Options.SetDestination(*Factory);
        Options.TableOptions().TableName = QStringLiteral("ORDERS");
        Options.TableOptions().LoadType = QStringLiteral("Append");
    }

    std::unique_ptr<TDbConnection> Connection;
    std::unique_ptr<TDBConvertObjectFactory> Factory;
};

TEST_F(TableDestOptionsSqliteTest, AfterLoadFillsTheTableFromTheDatabaseAndTheMappedFields)
{
    Options.AddField(QStringLiteral("NAME"), {}, QStringLiteral("NULL"), true);
    Options.AddField(QStringLiteral("BORN"), QStringLiteral("yyyy-mm-dd"), {}, true);
    // TableColumns holds every column in table order, while ColumnNames holds only the mapped NAME
    // and BORN. FieldTypes is looked up as "born", so the lookup ignores case, and NAME's
    // varchar(30) is reported as VARCHAR without its length.
    Options.AfterLoad();

    const TDBTableStruct& table = Options.Table();
    EXPECT_EQ(table.TableName, QStringLiteral("ORDERS"));
    EXPECT_EQ(table.LoadType, QStringLiteral("Append"));
    EXPECT_EQ(table.TableColumns, (QStringList{"ID", "NAME", "BORN", "AMOUNT"}));
    EXPECT_EQ(table.ColumnNames(), (QStringList{"NAME", "BORN"}));
    EXPECT_EQ(table.DateFormats().Value(QStringLiteral("BORN")), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(table.NullValues.Value(QStringLiteral("NAME")), QStringLiteral("NULL"));
    EXPECT_EQ(table.FieldTypes.Find(QStringLiteral("born")), TFieldType::ftDate);
    EXPECT_EQ(table.FieldTypes.Find(QStringLiteral("AMOUNT")), TFieldType::ftFloat);
    EXPECT_EQ(table.ColumnDBTypes.Value(QStringLiteral("NAME")).toUpper(), QStringLiteral("VARCHAR"));
    EXPECT_TRUE(Options.Describe().contains(QStringLiteral("Dest All Field DB Type:\r\nID=")));
}

TEST_F(TableDestOptionsSqliteTest, ABlankTableNamePreparesNothingAndAMissingTableFails)
{
    // A name made only of blanks counts as none. Then no columns are read, and the structure's
    // load type is Replace even though the options say Append.
    Options.TableOptions().TableName = QStringLiteral("   ");
    Options.AfterLoad();
    EXPECT_TRUE(Options.Table().TableColumns.isEmpty());
    EXPECT_EQ(Options.Table().LoadType, QStringLiteral("Replace"));

    Options.TableOptions().TableName = QStringLiteral("NO_SUCH_TABLE");
    EXPECT_THROW(Options.AfterLoad(), Exception);
}

TEST_F(TableDestOptionsSqliteTest, MapAllColumnsKeepsAutoDetectOnlyForDateColumns)
{
    // AfterLoad has to read the columns first. MapAllColumns then maps all four, gives the date
    // column BORN "Auto Detect" and gives NAME no format.
    Options.AfterLoad();
    Options.MapAllColumns();
    EXPECT_EQ(Options.FieldNames, (QStringList{"ID", "NAME", "BORN", "AMOUNT"}));
    EXPECT_EQ(Options.FieldFormats.Value(QStringLiteral("BORN")), QStringLiteral("Auto Detect"));
    EXPECT_EQ(Options.FieldFormats.Value(QStringLiteral("NAME")), QString());
}

TEST_F(TableDestOptionsSqliteTest, ChooseWriterTakesTheSqlFileWhenOneIsNamed)
{
    Options.AddField(QStringLiteral("ID"), {}, {}, true);
    Options.AfterLoad();
    Options.ChooseWriter();
    EXPECT_EQ(Options.Writer().ClassName(), QStringLiteral("TSqliteWriter"));
    EXPECT_EQ(Options.GetDescription(), QStringLiteral("DB: ") + Dir.FilePath(QStringLiteral("dest.db"))
                                            + QStringLiteral(", Table: ORDERS"));

    // Naming a SQL file and calling ChooseWriter again replaces the SQLite writer with TSqlWriter,
    // which writes to that file and keeps the mapped field ID.
    Options.TableOptions().SaveToSqlFile = Dir.FilePath(QStringLiteral("out.sql"));
    Options.ChooseWriter();
    EXPECT_EQ(Options.Writer().ClassName(), QStringLiteral("TSqlWriter"));
    EXPECT_EQ(Options.Writer().GetDescription(), QStringLiteral("To File: ") + Dir.FilePath(QStringLiteral("out.sql")));
    EXPECT_EQ(Options.Writer().FieldNames(), QStringList{QStringLiteral("ID")});
}

}  // namespace
}  // namespace quillmar::test

/*
 * Checks the database-free writers: the expansion of date tokens in output file names, the SQL
 * script writer and the delimited text writer. The SQL writer gets a table struct describing
 * schema, columns, types, null markers and load type. Rows pass through RunWriter, which returns
 * the messages of refused records. Each test then reads the written bytes back from a temporary
 * directory to compare the exact statements, quoting, byte order marks, backup files and refusals.
 */
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "WriterTestSupport.h"

#include "dbwrite/DBTableStruct.h"
#include "dbwrite/FileWriter.h"
#include "dbwrite/SqlWriter.h"
#include "dbwrite/TxtWriter.h"
#include "foundation/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

TEST(FileNamePatternTest, DatePatternsTakeThePartsOfOneClockReading)
{
    // One fixed moment, so every #..# token must come from the same reading: 2024-03-05 07:08:09
    // gives 20240305 for the date tokens and 070809 for the time tokens.
    const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9));
    struct TCase {
        QString Pattern;
        QString Expected;
    };
    // Tokens match whatever their letter case, as #YYYY#, #Mm# and #dD# show. A name without
    // tokens, or with an unknown one such as #tag#, comes back unchanged.
    const TCase cases[] = {
        {"/out/load_#yyyy##mm##dd#.sql", "/out/load_20240305.sql"},
        {"/out/#YYYY#-#Mm#-#dD#_#hh##MI##ss#.sql", "/out/2024-03-05_070809.sql"},
        {"/out/plain.sql", "/out/plain.sql"},
        {"/out/#tag#.sql", "/out/#tag#.sql"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ExpandFileNamePattern(c.Pattern, now), c.Expected) << c.Pattern.toStdString();
}

// Table S.T with the columns ID (integer), NAME (text), BORN (date) for the
// SQL script writer; the database kind decides the SQL dialect.
class SqlWriterTest : public ::testing::Test {
protected:
    // NAME treats the text NULL as a null value, which the first test relies on. The struct is
    // complete before SetTableStruct is called.
    void SetUp() override
    {
        Table.SetDbKind(QStringLiteral("SQLite"));
        Table.Schema = QStringLiteral("S");
        Table.TableName = QStringLiteral("T");
        Table.LoadType = QStringLiteral("Replace");
        Table.TableColumns = QStringList{"ID", "NAME", "BORN"};
        Table.SetColumnNames(Table.TableColumns);
        Table.FieldTypes.Set(QStringLiteral("ID"), TFieldType::ftInteger);
        Table.FieldTypes.Set(QStringLiteral("NAME"), TFieldType::ftString);
        Table.FieldTypes.Set(QStringLiteral("BORN"), TFieldType::ftDate);
        Table.NullValues.SetValue(QStringLiteral("NAME"), QStringLiteral("NULL"));
        Writer.SetTableStruct(Table);
    }

    // Sets file name and encoding, expects no refused record, and returns the file decoded as
    // UTF-8.
    QString Run(const QString& encoding, const TRows& rows)
    {
        Writer.SetFileName(FileName);
        Writer.SetEncoding(encoding);
        EXPECT_TRUE(RunWriter(Writer, rows).isEmpty());
        QFile file(FileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    TempDir Dir;
    // The path runs through two folders the temporary directory does not have, so every run must
    // create them before writing.
    QString FileName = Dir.FilePath(QStringLiteral("new/folder/load.sql"));
    TDBTableStruct Table;
    TSqlWriter Writer;
};

TEST_F(SqlWriterTest, ReplaceBeginsWithTheDeleteAndEachRecordIsOneStatementWithLiterals)
{
    // The quote in O'Brien is doubled. NAME's NULL text and BORN's empty string both become null.
    // Every line ends in CR LF.
    const QString text = Run(QStringLiteral("UTF-8"), {{"1", "O'Brien", "2024-03-05"}, {"2", "NULL", ""}});
    EXPECT_EQ(text, QStringLiteral("delete from \"S\".\"T\";\r\n"
                                   "insert into \"S\".\"T\" (\"ID\",\"NAME\",\"BORN\") \r\n"
                                   "  values (1,'O''Brien','2024-03-05') ;\r\n"
                                   "insert into \"S\".\"T\" (\"ID\",\"NAME\",\"BORN\") \r\n"
                                   "  values (2,null,null) ;\r\n"));
    EXPECT_EQ(Writer.GetDescription(), QStringLiteral("To File: ") + FileName);
}

TEST_F(SqlWriterTest, AppendWritesNoDeleteAndAnUnmappedKeyWritesNoFile)
{
    // Append must write no delete line before the inserts.
    Table.LoadType = QStringLiteral("Append");
    EXPECT_FALSE(Run(QStringLiteral("UTF-8"), {{"1", "a", ""}}).contains(QStringLiteral("delete")));

    // The update key CODE is not one of the table's columns, so BeforeWork throws before any file
    // is created.
    Table.LoadType = QStringLiteral("Update");
    Table.UpdateKey = QStringLiteral("CODE");
    const QString other = Dir.FilePath(QStringLiteral("update.sql"));
    Writer.SetFileName(other);
    EXPECT_THROW(Writer.BeforeWork(), Exception);
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(SqlWriterTest, KeyedLoadsWriteNoStatementForARecordWithoutAKeyValue)
{
    // With ID as the key, the empty string, null and N/A each count as no value. So three of the
    // four records are refused with the same message and only the record with 4 is written.
    Table.UpdateKey = QStringLiteral("ID");
    for (const QString& loadType : {QStringLiteral("Update"), QStringLiteral("Upsert")}) {
        SCOPED_TRACE(loadType.toStdString());
        Table.LoadType = loadType;
        Writer.SetFileName(FileName);
        Writer.SetEncoding(QStringLiteral("UTF-8"));
        const QStringList failures =
            RunWriter(Writer, {{"", "a", ""}, {"null", "b", ""}, {"N/A", "c", ""}, {"4", "d", ""}});

        const QString refusal = QStringLiteral("The record has no value in the update key column ID; without it the "
                                               "record cannot be matched to a row, so it is not written.");
        EXPECT_EQ(failures, QStringList(3, refusal));
        QFile file(FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // One semicolon means exactly one statement, so neither load type writes a leading delete.
        EXPECT_EQ(text.count(QLatin1Char(';')), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("'d'"))) << text.toStdString();
    }
}

TEST_F(SqlWriterTest, EncodingsWriteTheirByteOrderMarks)
{
    struct TCase {
        QString Encoding;
        QByteArray Start;
    };
    // Plain UTF-8 and ANSI start directly with the text. The two UTF-16 cases also check the first
    // two characters in their byte order after the mark.
    const TCase cases[] = {
        {"UTF-8 + BOM", "\xEF\xBB\xBF" "delete"},
        {"UTF-8", "delete"},
        {"ANSI", "delete"},
        {"Unicode", QByteArray("\xFF\xFE" "d\0e\0", 6)},
        {"Unicode Big Endian", QByteArray("\xFE\xFF\0d\0e", 6)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Encoding.toStdString());
        // A name outside ASCII is written in every encoding.
        Run(c.Encoding, {{"1", "é", ""}});
        QFile file(FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.Start)) << bytes.left(8).toHex().constData();
    }
}

// A symbolic link is placed at the script's path, pointing to a file that does not exist yet.
// BeforeWork must throw EInOutError naming the path rather than create the target through the
// link.
TEST_F(SqlWriterTest, ALinkPlantedAtTheScriptsNameIsRefused)
{
    QDir().mkpath(QFileInfo(FileName).path());
    const QString target = Dir.FilePath(QStringLiteral("planted.sql"));
    ASSERT_TRUE(QFile::link(target, FileName));
    Writer.SetFileName(FileName);

    try {
        Writer.BeforeWork();
        ADD_FAILURE() << "the link was followed";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("\"%1\" is a symbolic link; it is not written through").arg(FileName));
    }
    // The target still missing shows nothing was written through the link.
    EXPECT_FALSE(QFile::exists(target));
}

// Three runs to one name: the second moves the first file to .bak, and the third replaces that
// backup. So .bak holds 'second' and not 'first', and the current file holds 'third'.
TEST_F(SqlWriterTest, AnExistingFileIsKeptAsBackupAndTheBackupReplaced)
{
    Run(QStringLiteral("UTF-8"), {{"1", "first", ""}});
    Run(QStringLiteral("UTF-8"), {{"2", "second", ""}});
    EXPECT_TRUE(QFile::exists(FileName + QStringLiteral(".bak")));
    Run(QStringLiteral("UTF-8"), {{"3", "third", ""}});

    QFile backup(FileName + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QByteArray kept = backup.readAll();
    EXPECT_TRUE(kept.contains("'second'"));
    EXPECT_FALSE(kept.contains("'first'"));
    QFile current(FileName);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_TRUE(current.readAll().contains("'third'"));
}

class TxtWriterTest : public ::testing::Test {
protected:
    // Every run writes bad.txt as UTF-8 with a byte order mark and expects no refused record.
    QByteArray Run(const TRows& rows)
    {
        Writer.SetFileName(Dir.FilePath(QStringLiteral("bad.txt")));
        Writer.SetEncoding(QStringLiteral("UTF-8 + BOM"));
        EXPECT_TRUE(RunWriter(Writer, rows).isEmpty());
        return Dir.ReadFile(QStringLiteral("bad.txt"));
    }

    TempDir Dir;
    TTxtWriter Writer;
};

TEST_F(TxtWriterTest, QuotedValuesOneLinePerRecordAndAHeader)
{
    Writer.SetFieldNames({"id", "note"});
    Writer.SetWriteHeader(true);
    const QByteArray bytes = Run({{"1", "say \"hi\""}, {"2", "two\r\nlines"}});
    // The default delimiter is a comma. Every value is double-quoted with inner quotes doubled,
    // and the CR LF inside a value becomes one space so each record stays on one line.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\"id\",\"note\"\r\n"
                                "\"1\",\"say \"\"hi\"\"\"\r\n"
                                "\"2\",\"two lines\"\r\n"));
}

// Numbers go unquoted only in columns the source struct types as numeric. Here id is ftInteger, so
// 7 stays bare and x is quoted; the trailing delimiter adds a ; before each line end.
TEST_F(TxtWriterTest, TrailingDelimiterAndUnquotedNumbersOfNumericSourceColumns)
{
    TTableStruct source;
    source.SetColumnNames({"id", "note"});
    source.SetFieldType(QStringLiteral("id"), TFieldType::ftInteger);
    Writer.InitBySourceTableStruct(source);
    Writer.SetFieldNames({"id", "note"});
    Writer.SetDelimiter(QStringLiteral(";"));
    Writer.SetTrailingDelimiter(true);
    Writer.SetQuoteNumbers(false);
    EXPECT_EQ(Run({{"7", "x"}}), QByteArray("\xEF\xBB\xBF" "7;\"x\";\r\n"));
}

}  // namespace
}  // namespace quillmar::test

/*
 * Checks how TSqlCreator turns outside values into SQL literals for a script file. The write
 * statement is built first with one bind variable per column, and SetValueIntoText then swaps the
 * variable of column i for that value's literal. The cases cover Oracle numbers, texts, dates,
 * booleans and null markers, and text literals with control characters in several kinds. The last
 * test runs a generated SQLite insert through the sqlite3 shell and reads the stored bytes back.
 */
#include "SqlCreatorFixture.h"

#include "foundation/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "values/ConvertError.h"

#include <QProcess>
#include <QStandardPaths>

#include <ostream>

namespace quillmar {
namespace {

// The builder breaks a statement with CRLF, so every expected statement is joined with it.
const QString CRLF = QStringLiteral("\r\n");

// An Oracle table with a number, a text, a date and a boolean column, as a
// SQL script file writes it: the INSERT with one record's literals.
class LiteralValues : public test::SqlCreatorFixture {
protected:
    // Field types, the date format and the null marker are set on FTable after UseTable has handed
    // the table to the creator, and the cases below show them taking effect.
    void SetUp() override
    {
        UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"),
                 {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("BORN"), QStringLiteral("OK")});
        // The field type picks each literal's form: ID unquoted, NAME quoted, BORN wrapped in
        // to_date, and OK as 1 or 0 on Oracle.
        FTable.FieldTypes.Set(QStringLiteral("ID"), TFieldType::ftInteger);
        FTable.FieldTypes.Set(QStringLiteral("NAME"), TFieldType::ftString);
        FTable.FieldTypes.Set(QStringLiteral("BORN"), TFieldType::ftDate);
        FTable.FieldTypes.Set(QStringLiteral("OK"), TFieldType::ftBoolean);
        // The stored format yyyy-mm-dd comes out as the Oracle mask 'YYYY-MM-DD' inside to_date.
        FTable.DateFormats().Append(QStringLiteral("BORN"), QStringLiteral("yyyy-mm-dd"));
        // Only NAME has "-" as its null marker, so "-" in NAME becomes null.
        FTable.NullValues.Append(QStringLiteral("NAME"), QStringLiteral("-"));
    }

    // The statement with every column's value put in, in column order.
    QString Filled(const QStringList& values)
    {
        // The statement must be built before any value goes in, because that is what gives each
        // column its bind variable. Each SetValueIntoText call works on the text the previous call
        // returned.
        QString statement = FCreator.BuildWriteStatement();
        for (int i = 0; i < values.size(); ++i)
            statement = FCreator.SetValueIntoText(statement, i, values[i]);
        return statement;
    }

    // Builds the expected Oracle insert for T around a comma-joined values list, trailing blank
    // included.
    static QString Insert(const QString& values)
    {
        return "insert into \"T\" (\"ID\",\"NAME\",\"BORN\",\"OK\") " + CRLF + "  values (" + values + ") ";
    }
};

struct TRecordCase {
    QStringList Values;
    QString ExpectedValues;
};

class LiteralRecords : public LiteralValues, public ::testing::WithParamInterface<TRecordCase> {};

TEST_P(LiteralRecords, BecomeSqlLiterals)
{
    EXPECT_EQ(Filled(GetParam().Values), Insert(GetParam().ExpectedValues));
}

// Worked cases: "1,234" gives 1234 and "$12" gives 12. "O'Brien" gets its quote doubled, "sysdate"
// stays as it is in a date, and "(15)" gives 15. "N/A", "--", " " and an empty boolean give null,
// "true" and "y" give 1, and "no" and "false" give 0.
INSTANTIATE_TEST_SUITE_P(
    Records, LiteralRecords,
    ::testing::Values(
        TRecordCase{{"7", "Ann", "2024-03-15", "yes"}, "7,'Ann',to_date('2024-03-15','YYYY-MM-DD'),1"},
        TRecordCase{{"1,234", "O'Brien", "sysdate", "no"}, "1234,'O''Brien',sysdate,0"},
        TRecordCase{{"(15)", "-", "1900-01-01", ""}, "15,null,null,null"},
        TRecordCase{{"N/A", "null", "N/A", "true"}, "null,null,null,1"},
        TRecordCase{{"--", "a'&b", " ", "false"}, "null,'a&b',null,0"},
        // Line breaks in a date become blanks; in text they stay.
        TRecordCase{{"$12", "two\r\nlines", "2024-03-15\r\n", "y"},
                    "12,'two\r\nlines',to_date('2024-03-15  ','YYYY-MM-DD'),1"},
        // Outside text never becomes SQL: a text that looks like a bind
        // variable stays text.
        TRecordCase{{"1", ":p_ID_0 :p_BORN_0", "2024-01-02", "n"},
                    "1,':p_ID_0 :p_BORN_0',to_date('2024-01-02','YYYY-MM-DD'),0"}));

// The message quotes the whole value, and the statement never holds it.
TEST_F(LiteralValues, WhatIsNoNumberNeverReachesTheSqlOfANumberColumn)
{
    EXPECT_EQ(test::MessageOf([&] {
                  Filled({QStringLiteral("1); drop table T; /*"), QStringLiteral("a"), QStringLiteral("2024-01-02"),
                          QStringLiteral("n")});
              }),
              QStringLiteral("'1); drop table T; /*' is not a number"));
}

// These columns give the variables p_Order_No_0 and p_Order_No_0_001. Filling the first must leave
// the longer one whole, so that b still lands in its own place.
TEST_F(LiteralValues, ABindVariableIsNeverReplacedInsideALongerOne)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"), {QStringLiteral("Order No"), QStringLiteral("Order-No")});
    EXPECT_EQ(Filled({QStringLiteral("a"), QStringLiteral("b")}),
              "insert into \"T\" (\"Order No\",\"Order-No\") " + CRLF + "  values ('a','b') ");
}

// The MERGE uses the key's variable twice, in ON and in VALUES, and both become 5.
TEST_F(LiteralValues, UpsertReplacesEveryUseOfTheKey)
{
    FTable.LoadType = QStringLiteral("Upsert");
    FTable.UpdateKey = QStringLiteral("ID");
    const QString statement = Filled({QStringLiteral("5"), QStringLiteral("Ann"), QStringLiteral("2024-03-15"),
                                      QStringLiteral("1")});
    EXPECT_EQ(statement,
              "MERGE INTO \"T\" USING dual ON (\"ID\"=5)" + CRLF
                  + "WHEN MATCHED THEN UPDATE SET \"NAME\"='Ann',\"BORN\"=to_date('2024-03-15','YYYY-MM-DD'),\"OK\"=1"
                  + CRLF + "WHEN NOT MATCHED THEN INSERT (\"ID\",\"NAME\",\"BORN\",\"OK\")" + CRLF
                  + "VALUES (5,'Ann',to_date('2024-03-15','YYYY-MM-DD'),1)");
}

// On Postgres the names fold to lower case, the date goes in as ISO text without to_date, and the
// boolean becomes True or False.
TEST_F(LiteralValues, PostgresBooleansAreWords)
{
    FTable.SetDbKind(QStringLiteral("Postgres"));
    FCreator.SetTableStruct(FTable);
    EXPECT_EQ(Filled({QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2024-03-15"), QStringLiteral("yes")}),
              "insert into \"t\" (\"id\",\"name\",\"born\",\"ok\") " + CRLF + "  values (1,'x','2024-03-15',True) ");
    // The variable keeps the column's original case (p_OK_0) even though the column name is
    // folded. A text that holds only the variable becomes just the literal.
    EXPECT_EQ(FCreator.SetValueIntoText(QStringLiteral(":p_OK_0"), 3, QStringLiteral("no")), QStringLiteral("False"));
}

TEST_F(LiteralValues, ABooleanThatIsNoNumberRaises)
{
    FCreator.BuildWriteStatement();
    EXPECT_ANY_THROW(FCreator.SetValueIntoText(QStringLiteral(":p_OK_0"), 3, QStringLiteral("maybe")));
}

// Once the table's field types and formats are cleared, only the source type of ID counts. ID
// becomes the number 1.5, while NAME, BORN and OK all come out as quoted text.
TEST_F(LiteralValues, WithoutFieldTypesNumbersComeFromTheSource)
{
    FTable.FieldTypes.Clear();
    FTable.DateFormats().Clear();
    FCreator.SetSourceFieldTypes({{QStringLiteral("ID"), TFieldType::ftFloat}});
    EXPECT_EQ(Filled({QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("x"), QStringLiteral("1")}),
              Insert(QStringLiteral("1.5,'2.5','x','1'")));
}

// A text's literal per kind: control characters leave the quotes as the
// kind's character function, and only SQL*Plus's "'&" rule is Oracle's.
struct TTextLiteralCase {
    const char* Kind;
    QString Value;
    QString Expected;
};

// gtest uses this to print a case's kind and value when a case fails.
void PrintTo(const TTextLiteralCase& c, std::ostream* os)
{
    *os << c.Kind << ' ' << c.Value.toStdString();
}

class TextLiterals : public test::SqlCreatorFixture, public ::testing::WithParamInterface<TTextLiteralCase> {};

TEST_P(TextLiterals, KeepControlCharactersOutOfTheQuotes)
{
    UseTable(QString::fromLatin1(GetParam().Kind), QString(), QStringLiteral("T"), {QStringLiteral("NAME")});
    FCreator.BuildWriteStatement();
    // The variable is taken from ParamName(0), so the test does not depend on how the name is
    // formed.
    const QString param = QLatin1Char(':') + FCreator.ParamName(0);
    EXPECT_EQ(FCreator.SetValueIntoText(param, 0, GetParam().Value), GetParam().Expected);
}

// A one-character string holding code 0.
const QString Nul(QChar(0));

// SQLite writes control characters as char(n), and Postgres and Oracle as chr(n), joined to the
// quoted parts with ||. A tab stays inside the quotes. For "it'&s", SQLite and Postgres double the
// quote, while Oracle drops it and gives 'it&s'.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextLiterals,
    ::testing::Values(
        TTextLiteralCase{"SQLite", "a" + Nul + "'; delete from X; --", "'a' || char(0) || '''; delete from X; --'"},
        TTextLiteralCase{"SQLite", Nul + QChar(0x1b) + "x" + QChar(0x7f), "char(0) || char(27) || 'x' || char(127)"},
        TTextLiteralCase{"SQLite", "tab\there", "'tab\there'"},
        TTextLiteralCase{"SQLite", "it'&s", "'it''&s'"},
        TTextLiteralCase{"Postgres", "it'&s", "'it''&s'"},
        TTextLiteralCase{"Postgres", "bell" + QString(QChar(7)), "'bell' || chr(7)"},
        TTextLiteralCase{"Oracle", "it'&s" + QString(QChar(1)), "'it&s' || chr(1)"},
        TTextLiteralCase{"Oracle", "a" + Nul, "'a' || chr(0)"}));

// A creator for the one text column NAME of the table T of a kind.
class OneTextColumn : public test::SqlCreatorFixture {
protected:
    // Returns the whole insert for the single column NAME with the value filled in.
    QString Literal(const QString& kind, const QString& value)
    {
        UseTable(kind, QString(), QStringLiteral("T"), {QStringLiteral("NAME")});
        return FCreator.SetValueIntoText(FCreator.BuildWriteStatement(), 0, value);
    }
};

// None of the Postgres cases has a form for code 0, so a NUL is refused with EConvertError.
TEST_F(OneTextColumn, ANulForPostgresIsRefusedAsAConversionError)
{
    EXPECT_THROW(Literal(QStringLiteral("Postgres"), "a" + Nul + "b"), EConvertError);
}

// What the fault looked like: the sqlite3 shell reads a script line by line,
// so a NUL inside a quoted value ended the line and the value's remaining
// text ran as a statement of its own.
TEST_F(OneTextColumn, AScriptWithANulRunsInTheSqliteShellAsWritten)
{
    // Looks the shell up on PATH. An empty result means it is not there, and the test is skipped.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    // After the NUL come a closing quote and parenthesis, a line break and a delete on KEEP.
    const QString value = "a" + Nul + "');\ndelete from KEEP;\n--";
    const QString insert = Literal(QStringLiteral("SQLite"), value);

    test::TempDir dir;
    // The script makes T, and it also makes KEEP with one row, before the generated insert runs.
    dir.WriteFile(QStringLiteral("script.sql"),
                  ("create table T (NAME text); create table KEEP (X); insert into KEEP values (1);\n" + insert + ";\n")
                      .toUtf8());
    const QString database = dir.FilePath(QStringLiteral("t.db"));
    QProcess run;
    run.setStandardInputFile(dir.FilePath(QStringLiteral("script.sql")));
    // The shell opens the database given as its argument and reads the script from standard input.
    run.start(shell, {database});
    ASSERT_TRUE(run.waitForFinished());
    // Empty error output means the shell parsed every statement in the script.
    EXPECT_EQ(run.readAllStandardError(), QByteArray());

    QProcess check;
    // Prints KEEP's row count and NAME in hex, so the NUL can be compared as visible text.
    check.start(shell, {database, QStringLiteral("select (select count(*) from KEEP) || ' ' || hex(NAME) from T")});
    ASSERT_TRUE(check.waitForFinished());
    // "1 " shows the delete never ran. The hex must match the uppercase hex of the value's UTF-8
    // bytes, NUL included.
    EXPECT_EQ(check.readAllStandardOutput().trimmed(), "1 " + value.toUtf8().toHex().toUpper());
}

}  // namespace
}  // namespace quillmar

/*
 * Unit tests of the SQL dialect helpers for Oracle, SQLite and PostgreSQL, and of the registry
 * that builds a helper from a provider name. Most checks compare the exact SQL text each dialect
 * produces: quoted identifiers, qualified names, escaped literals, date conversion functions,
 * truncation, row limits and column formatting. Others check per-dialect settings such as commit
 * interval and write group size. A small dialect subclass shows the base class raising when a
 * dialect claims date functions but names none.
 */
#include "access/DbKindName.h"
#include "access/sqlite/SqliteConnection.h"
#include "dialect/DBHelperRegistry.h"
#include "dialect/OracleDBHelper.h"
#include "dialect/PostgresDBHelper.h"
#include "dialect/SqliteDBHelper.h"
#include "foundation/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// One name and its expected quoted form, shared by every dialect unless PostgresQuoted overrides
// it for PostgreSQL.
struct TQuoteCase {
    const char* Name;
    const char* Quoted;
    // PostgreSQL folds upper-case plain names as it folds unquoted names.
    const char* PostgresQuoted = nullptr;
};

// Runs the quoting test once for each case in the list below.
class QuoteName : public ::testing::TestWithParam<TQuoteCase> {};

TEST_P(QuoteName, KeepsTheNameOneIdentifierInEveryDialect)
{
    // The helpers are constructed directly; quoting a name needs no connection.
    const TOracleDBHelper oracle;
    const TSqliteDBHelper sqlite;
    const TPostgresDBHelper postgres;
    const QString name = QString::fromUtf8(GetParam().Name);
    const QString expected = QString::fromUtf8(GetParam().Quoted);
    EXPECT_EQ(oracle.QuoteName(name), expected);
    EXPECT_EQ(sqlite.QuoteName(name), expected);
    // E.g. "ORDERS" is quoted as "\"ORDERS\"" by Oracle and SQLite but as "\"orders\"" by
    // PostgreSQL, while mixed-case "OrderNo" stays as it is everywhere.
    EXPECT_EQ(postgres.QuoteName(name),
              GetParam().PostgresQuoted ? QString::fromUtf8(GetParam().PostgresQuoted) : expected);
}

// Besides case, spaces and non-ASCII letters, the list covers text with stray quotes:
// "\"a\".\"b\"" is not one quoted identifier, so every quote in it is doubled and the whole is
// wrapped once, keeping it a single name.
INSTANTIATE_TEST_SUITE_P(
    Names, QuoteName,
    ::testing::Values(TQuoteCase{"ORDERS", "\"ORDERS\"", "\"orders\""},
                      TQuoteCase{"ORDER_NO2", "\"ORDER_NO2\"", "\"order_no2\""},
                      TQuoteCase{"orders", "\"orders\""}, TQuoteCase{"OrderNo", "\"OrderNo\""},
                      TQuoteCase{"ORDER NO", "\"ORDER NO\""}, TQuoteCase{"Order No", "\"Order No\""},
                      TQuoteCase{"größe", "\"größe\""},
                      // Already one quoted identifier: used as it is.
                      TQuoteCase{"\"Order No\"", "\"Order No\""}, TQuoteCase{"\"a\"\"b\"", "\"a\"\"b\""},
                      // Names that would end their quotes early are escaped,
                      // so a JSON member name can never become SQL.
                      TQuoteCase{"x\" , (select 1) --", "\"x\"\" , (select 1) --\""},
                      TQuoteCase{"\"a\".\"b\"", "\"\"\"a\"\".\"\"b\"\"\""}, TQuoteCase{"\"", "\"\"\"\""},
                      TQuoteCase{"\"\"", "\"\"\"\"\"\""}, TQuoteCase{"a'b", "\"a'b\""}));

TEST(DBHelper, QualifiedNameTrimsAndSkipsAnEmptySchema)
{
    const TOracleDBHelper oracle;
    // Both parts are trimmed before quoting, and a schema of only spaces leaves just the quoted
    // table name.
    EXPECT_EQ(oracle.QualifiedName(QStringLiteral(" SALES "), QStringLiteral(" ORDERS ")),
              QStringLiteral("\"SALES\".\"ORDERS\""));
    EXPECT_EQ(oracle.QualifiedName(QStringLiteral("  "), QStringLiteral("ORDERS")), QStringLiteral("\"ORDERS\""));
    // QuoteNameList quotes each name and joins them with commas, with no spaces between.
    EXPECT_EQ(oracle.QuoteNameList({QStringLiteral("ID"), QStringLiteral("a b")}), QStringLiteral("\"ID\",\"a b\""));
}

TEST(DBHelper, EscapeStringDoublesSingleQuotes)
{
    const TSqliteDBHelper sqlite;
    // Each single quote is doubled, so the text can sit inside a SQL string literal.
    EXPECT_EQ(sqlite.EscapeString(QStringLiteral("it's 'x'")), QStringLiteral("it''s ''x''"));
}

TEST(DBHelper, OracleDateFunctionsFollowTheFieldType)
{
    const TOracleDBHelper oracle;
    EXPECT_EQ(oracle.GetStringToDateFunction(TFieldType::ftDate), QStringLiteral("to_date"));
    EXPECT_EQ(oracle.GetStringToDateFunction(TFieldType::ftTime), QStringLiteral("to_date"));
    EXPECT_EQ(oracle.GetStringToDateFunction(TFieldType::ftDateTime), QStringLiteral("to_date"));
    EXPECT_EQ(oracle.GetStringToDateFunction(TFieldType::ftTimeStamp), QStringLiteral("to_timestamp"));
    EXPECT_EQ(oracle.GetStringToDateFunction(TFieldType::ftTimeStampOffset), QStringLiteral("to_timestamp_tz"));
    // Oracle says it converts dates through functions, and it names one for each type above,
    // unlike the dialect tested below.
    EXPECT_TRUE(oracle.UsesDateFunction());
    EXPECT_EQ(oracle.CurrentDateKeyword(), QStringLiteral("sysdate"));
}

// A dialect that says it converts dates by function but names none.
class TDialectWithoutDateFunction : public TDBHelper {
public:
    // BuildMerge is given an empty body; the test only calls GetStringToDateFunction.
    QString BuildMerge(const QString&, const QString&, const QStringList&, const QStringList&,
                       const QString&) const override
    {
        return {};
    }
    bool UsesDateFunction() const override { return true; }
};

TEST(DBHelper, ADialectUsingDateFunctionsMustNameOne)
{
    const TDialectWithoutDateFunction dialect;
    // The base implementation raises an exception whose message names the subclass, which
    // MessageOf captures as text.
    EXPECT_EQ(test::MessageOf([&] { dialect.GetStringToDateFunction(TFieldType::ftDate); }),
              QStringLiteral("Class: TDialectWithoutDateFunction Should implement GetStringToDateFunction"));
    // Kinds that bind ISO text need no function.
    EXPECT_TRUE(TSqliteDBHelper().GetStringToDateFunction(TFieldType::ftDate).isEmpty());
    EXPECT_TRUE(TPostgresDBHelper().GetStringToDateFunction(TFieldType::ftDate).isEmpty());
}

TEST(DBHelper, CapabilityAnswersPerDialect)
{
    const TOracleDBHelper oracle;
    const TSqliteDBHelper sqlite;
    const TPostgresDBHelper postgres;
    // Casting each helper to the base pointer gives the braced list a single element type, so one
    // loop checks all three dialects.
    for (const TDBHelper* dialect : {static_cast<const TDBHelper*>(&oracle), static_cast<const TDBHelper*>(&sqlite),
                                     static_cast<const TDBHelper*>(&postgres)}) {
        EXPECT_TRUE(dialect->UsesTransactions());
        // All three dialects write a parameter as a colon followed by its name, for plain and LOB
        // parameters alike.
        EXPECT_EQ(dialect->ParamExpression(QStringLiteral("p_A_0"), QStringLiteral("NUMBER")), QStringLiteral(":p_A_0"));
        EXPECT_EQ(dialect->LobParamExpression(QStringLiteral("p_A_0"), QStringLiteral("CLOB")), QStringLiteral(":p_A_0"));
    }
    // SQLite syncs its file at each commit, so it commits far less often;
    // PostgreSQL and Oracle send their rows in groups.
    EXPECT_EQ(oracle.CommitInterval(), 1000);
    EXPECT_EQ(sqlite.CommitInterval(), 100000);
    EXPECT_EQ(postgres.CommitInterval(), 1000);
    // SQLite's write group size is 1, against groups of 1000 for the other two.
    EXPECT_EQ(oracle.WriteGroupSize(), 1000);
    EXPECT_EQ(sqlite.WriteGroupSize(), 1);
    EXPECT_EQ(postgres.WriteGroupSize(), 1000);
    EXPECT_EQ(oracle.ConnectionTestQuery(), QStringLiteral("select sysdate from dual"));
    EXPECT_EQ(sqlite.ConnectionTestQuery(), QStringLiteral("select count(*) from sqlite_master"));
    EXPECT_EQ(postgres.ConnectionTestQuery(), QStringLiteral("select 1"));
    EXPECT_EQ(oracle.ClobTypeName(), QStringLiteral("CLOB"));
    EXPECT_EQ(postgres.ClobTypeName(), QStringLiteral("text"));
    EXPECT_EQ(postgres.BlobTypeName(), QStringLiteral("bytea"));
}

TEST(DBHelper, EmptyingATableFallsBackToDeleteWhereThereIsNoTruncate)
{
    EXPECT_EQ(TOracleDBHelper().TruncateStatement(QStringLiteral("\"T\"")), QStringLiteral("truncate table \"T\""));
    EXPECT_EQ(TPostgresDBHelper().TruncateStatement(QStringLiteral("\"T\"")), QStringLiteral("truncate table \"T\""));
    // SQLite has no truncate statement, so it empties the table with a delete that has no
    // condition.
    EXPECT_EQ(TSqliteDBHelper().TruncateStatement(QStringLiteral("\"T\"")), QStringLiteral("delete from \"T\""));
}

TEST(DBHelper, OracleLimitRowsAddsAConditionOrJoinsTheExistingOnes)
{
    const TOracleDBHelper oracle;
    // Without a where clause, the limit becomes one; with one, found regardless of case as "WHERE"
    // shows, the condition is appended with and. SQLite instead appends a limit clause.
    EXPECT_EQ(oracle.LimitRows(QStringLiteral("select * from T"), 10), QStringLiteral("select * from T where ROWNUM <= 10"));
    EXPECT_EQ(oracle.LimitRows(QStringLiteral("select * from T WHERE A=1"), 5),
              QStringLiteral("select * from T WHERE A=1 and ROWNUM <= 5"));
    EXPECT_EQ(TSqliteDBHelper().LimitRows(QStringLiteral("select * from T"), 3), QStringLiteral("select * from T limit 3"));
}

TEST(DBHelper, OracleFormatsColumnsWithToChar)
{
    const TOracleDBHelper oracle;
    EXPECT_EQ(oracle.FormatDateColumn(QStringLiteral("BORN"), QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("to_char(\"BORN\",'yyyy-mm-dd') \"BORN\""));
    // The format "Default" or an empty one leaves the column unformatted and only quoted.
    EXPECT_EQ(oracle.FormatDateColumn(QStringLiteral("BORN"), QStringLiteral("Default")), QStringLiteral("\"BORN\""));
    EXPECT_EQ(oracle.FormatDateColumn(QStringLiteral("BORN"), QString()), QStringLiteral("\"BORN\""));
    // Number formats are wrapped in ltrim, and the quoted alias keeps the column's name on the
    // result.
    EXPECT_EQ(oracle.FormatNumberColumn(QStringLiteral("N"), QStringLiteral("990.00")),
              QStringLiteral("ltrim(to_char(\"N\",'990.00')) \"N\""));
    // The format stays a literal whatever it holds.
    EXPECT_EQ(oracle.FormatNumberColumn(QStringLiteral("N"), QStringLiteral("9') x --")),
              QStringLiteral("ltrim(to_char(\"N\",'9'') x --')) \"N\""));
}

TEST(DBHelper, OracleCannotCountRowsOfPivotQueries)
{
    const TOracleDBHelper oracle;
    // A SQLite connection object is passed because CanCountRows takes one; it is not opened here.
    const TSqliteConnection connection;
    EXPECT_TRUE(oracle.CanCountRows(connection, QStringLiteral("select * from T")));
    // The keywords are found in either case, PIVOT and unpivot alike, while the SQLite helper
    // counts rows even when the text contains pivot.
    EXPECT_FALSE(oracle.CanCountRows(connection, QStringLiteral("select * from T PIVOT (sum(a) for b in (1))")));
    EXPECT_FALSE(oracle.CanCountRows(connection, QStringLiteral("select * from T unpivot (a for b in (c))")));
    EXPECT_TRUE(TSqliteDBHelper().CanCountRows(connection, QStringLiteral("select * from T pivot")));
}

TEST(DBHelperRegistry, NormalisesProviderNames)
{
    // Provider names map to short kind names; "SQL Server" becomes "MsSql", though no MsSql helper
    // is tested here.
    EXPECT_EQ(NormalizeDbTypeName(QStringLiteral("PostgreSQL")), QStringLiteral("Postgres"));
    EXPECT_EQ(NormalizeDbTypeName(QStringLiteral("SQLite")), QStringLiteral("Sqlite"));
    EXPECT_EQ(NormalizeDbTypeName(QStringLiteral("SQL Server")), QStringLiteral("MsSql"));
    EXPECT_EQ(NormalizeDbTypeName(QStringLiteral("Oracle")), QStringLiteral("Oracle"));
}

TEST(DBHelperRegistry, CreatesTheDialectOfEachKindByName)
{
    // ClassName reports the concrete helper, and both the provider name and its normalised form
    // give the same PostgreSQL helper.
    EXPECT_EQ(CreateDBHelper(QStringLiteral("Oracle"))->ClassName(), QStringLiteral("TOracleDBHelper"));
    EXPECT_EQ(CreateDBHelper(QStringLiteral("SQLite"))->ClassName(), QStringLiteral("TSqliteDBHelper"));
    EXPECT_EQ(CreateDBHelper(QStringLiteral("PostgreSQL"))->ClassName(), QStringLiteral("TPostgresDBHelper"));
    EXPECT_EQ(CreateDBHelper(QStringLiteral("Postgres"))->ClassName(), QStringLiteral("TPostgresDBHelper"));
    // An unknown kind raises an exception naming the class type it looked for.
    EXPECT_EQ(test::MessageOf([&] { CreateDBHelper(QStringLiteral("MySQL")); }),
              QStringLiteral("Can not find class type: UMysqlDBHelper.TMysqlDBHelper"));
}

}  // namespace
}  // namespace quillmar

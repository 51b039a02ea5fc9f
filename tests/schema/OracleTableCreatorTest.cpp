/*
 * Tests the Oracle table creator's output and the registry that picks a creator by kind name. Each
 * test fills a TTableInfo, calls SetTableInfo then Build, and reads CreateTableText,
 * IndexStatements, UniqueNames or GetFullText. The expected texts use CRLF line ends, quoted
 * identifiers with doubled inner quotes, and a named primary key constraint. Key columns, columns
 * marked "-1" in NotNulls and sole columns of unique indexes get not null. Further tests cover
 * index naming, default clauses, rejection of type texts that do not look like a type, name
 * normalising and checks, and each registered kind's limits and type lists.
 */
#include "foundation/Config.h"
#include "foundation/Exceptions.h"
#include "schema/OracleTableCreator.h"
#include "schema/TableCreatorRegistry.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// A table of columns name -> type in schema S.
TTableInfo Table(const char* name, std::initializer_list<std::pair<const char*, const char*>> columns)
{
    // The schema is the text S, so every create text begins create table "S"."name".
    TTableInfo info;
    info.Schema = S("S");
    info.TableName = S(name);
    for (const auto& [column, type] : columns) {
        info.FieldNames << S(column);
        // An empty type is kept as given; the creator supplies its default text type, as
        // nvarchar2(255) for NAME below shows.
        info.FieldTypes.SetValue(S(column), S(type));
    }
    return info;
}

QString Built(TTableCreator& creator, TTableInfo& info)
{
    // SetTableInfo must come before Build; only the create statement is returned, and index
    // statements are read separately.
    creator.SetTableInfo(info);
    creator.Build();
    return creator.CreateTableText();
}

}  // namespace

TEST(OracleTableCreatorTest, KeyColumnIsNotNullAndTheKeyIsANamedConstraint)
{
    TOracleTableCreator creator;
    TTableInfo info = Table("T", {{"ID", "number"}, {"NAME", ""}});
    // A "-1" entry marks ID as key, which adds not null to its line and a CONSTRAINT pk_T line.
    info.PrimaryKeys.SetValue(S("ID"), S("-1"));
    EXPECT_EQ(Built(creator, info), S("create table \"S\".\"T\" (\r\n"
                                      "\"ID\" number not null ,\r\n"
                                      "\"NAME\" nvarchar2(255),\r\n"
                                      "CONSTRAINT pk_T PRIMARY KEY(\"ID\")\r\n"
                                      ")"));
    // With no indexes, the full text is the create statement plus one CRLF.
    EXPECT_EQ(creator.GetFullText(), creator.CreateTableText() + S("\r\n"));
}

TEST(OracleTableCreatorTest, WithoutKeyTheLastCommaGoesAndNotNullComesFromTheDesignKeysAndUniqueIndexes)
{
    TOracleTableCreator creator;
    TTableInfo info = Table("ORDERS", {{"CODE", "varchar2(20)"}, {"NOTE", "clob"}, {"MEMO", "clob"}});
    // NOTE's "-1" gives not null and MEMO's "0" gives none; CODE is not null only because it is
    // the sole column of a unique index.
    info.NotNulls.SetValue(S("NOTE"), S("-1"));
    info.NotNulls.SetValue(S("MEMO"), S("0"));
    info.Indexes.SetValue(S("UX_CODE"), S("CODE"));
    info.Uniqueness.SetValue(S("UX_CODE"), S("UNIQUE"));
    // No key constraint follows, so MEMO, the last column, ends without a comma.
    EXPECT_EQ(Built(creator, info), S("create table \"S\".\"ORDERS\" (\r\n"
                                      "\"CODE\" varchar2(20) not null ,\r\n"
                                      "\"NOTE\" clob not null ,\r\n"
                                      "\"MEMO\" clob\r\n"
                                      ")"));
    // The index name gains _ORDERS so that it carries the table name.
    EXPECT_EQ(creator.IndexStatements(),
              QStringList{S("create unique index UX_CODE_ORDERS on \"S\".\"ORDERS\" (\"CODE\")")});
}

TEST(OracleTableCreatorTest, IndexesCarryTheTableNameAndSkipKeyColumns)
{
    TOracleTableCreator creator;
    TTableInfo info = Table("T", {{"ID", "number"}, {"NAME", "varchar2(50)"}});
    info.PrimaryKeys.SetValue(S("ID"), S("-1"));
    info.Indexes.SetValue(S("IX_NAME"), S("NAME"));
    // IX_ID_NAME and IX_NAME2_T include the key column ID and yield no statement.
    info.Indexes.SetValue(S("IX_ID_NAME"), S("ID,NAME"));
    info.Indexes.SetValue(S("IX_NAME2_T"), S("NAME, ID"));
    // Spaces are removed from the name, which then gains _T, giving ixname3_T.
    info.Indexes.SetValue(S("ix name 3"), S("NAME"));
    Built(creator, info);
    EXPECT_EQ(creator.IndexStatements(), (QStringList{S("create index IX_NAME_T on \"S\".\"T\" (\"NAME\")"),
                                                      S("create index ixname3_T on \"S\".\"T\" (\"NAME\")")}));
    // Each index statement follows the create text on its own CRLF-ended line.
    EXPECT_EQ(creator.GetFullText(), creator.CreateTableText() + S("\r\n") + creator.IndexStatements().join(S("\r\n"))
                                         + S("\r\n"));
}

TEST(OracleTableCreatorTest, CollidingIndexNamesGetACounterOfTheSameLengthOnEveryBuild)
{
    TOracleTableCreator creator;
    TTableInfo info = Table("T", {{"A", "number"}, {"B", "number"}});
    // IX_A.B normalises to IX_A_B and gains _T. IX_A_B then collides with it, and so does
    // IX_A_B_T, which already ends in _T and gets no second suffix.
    info.Indexes.SetValue(S("IX_A.B"), S("A"));
    info.Indexes.SetValue(S("IX_A_B"), S("B"));
    info.Indexes.SetValue(S("IX_A_B_T"), S("A,B"));
    Built(creator, info);
    const QStringList first = creator.IndexStatements();
    // A colliding name keeps its length: its last three characters become _ and a two-digit
    // counter, so the 8-character IX_A_B_T turns into IX_A__01 and then IX_A__02.
    EXPECT_EQ(first, (QStringList{S("create index IX_A_B_T on \"S\".\"T\" (\"A\")"),
                                  S("create index IX_A__01 on \"S\".\"T\" (\"B\")"),
                                  S("create index IX_A__02 on \"S\".\"T\" (\"A\",\"B\")")}));
    // A second build must restart the counter rather than go on to 03 and 04.
    Built(creator, info);
    EXPECT_EQ(creator.IndexStatements(), first);
}

TEST(OracleTableCreatorTest, LongAndRepeatedColumnNamesAreCutAndCounted)
{
    TOracleTableCreator creator;
    // Both names share their first 30 characters, Oracle's limit. The first is cut to 30 A's, and
    // the second, now a duplicate, is cut to 28 and given _2 to stay within 30.
    const QString first = QString(30, QLatin1Char('A')) + S("BBBBB");
    const QString second = QString(30, QLatin1Char('A')) + S("CCCCC");
    TTableInfo info;
    info.TableName = S("T");
    // X and x differ only in case yet still collide, so x becomes x_2.
    info.FieldNames = {first, second, S("X"), S("x")};
    info.FieldTypes.SetValue(first, S("date"));
    info.FieldTypes.SetValue(second, S("number"));
    info.PrimaryKeys.SetValue(second, S("-1"));
    info.Indexes.SetValue(S("IX_SECOND"), second);
    const QString text = Built(creator, info);
    EXPECT_EQ(creator.UniqueNames(),
              (QStringList{QString(30, QLatin1Char('A')), QString(28, QLatin1Char('A')) + S("_2"), S("X"), S("x_2")}));
    // Each column keeps its own type and key flag under its new name.
    EXPECT_TRUE(text.contains(S("\"") + QString(28, QLatin1Char('A')) + S("_2\" number not null ,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("\"") + QString(30, QLatin1Char('A')) + S("\" date,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("PRIMARY KEY(\"") + QString(28, QLatin1Char('A')) + S("_2\")"))) << text.toStdString();
}

// Column type, the default as given, and the expected column line without its trailing comma.
struct DefaultCase {
    const char* Type;
    const char* Default;
    const char* Line;
};

class OracleDefaultClauseTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(OracleDefaultClauseTest, DefaultClauseFollowsTheType)
{
    TOracleTableCreator creator;
    // A second column Z keeps C's line from being the last, so it ends with a comma before the
    // CRLF.
    TTableInfo info = Table("T", {{"C", GetParam().Type}, {"Z", "number"}});
    info.DefaultValues.SetValue(S("C"), S(GetParam().Default));
    const QString text = Built(creator, info);
    EXPECT_TRUE(text.contains(S("\r\n") + S(GetParam().Line) + S(",\r\n"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Types, OracleDefaultClauseTest,
    ::testing::Values(DefaultCase{"date", "01-01-2024", "\"C\" date DEFAULT sysdate "},
                      DefaultCase{"timestamp(6)", "now", "\"C\" timestamp(6) DEFAULT CURRENT_TIMESTAMP "},
                      DefaultCase{"number(1)", "TRUE", "\"C\" number(1) DEFAULT 1 "},
                      DefaultCase{"number(1)", "false", "\"C\" number(1) DEFAULT 0 "},
                      DefaultCase{"number(1)", "7", "\"C\" number(1) DEFAULT 7 "},
                      DefaultCase{"number(1)", "1) check (1=1", "\"C\" number(1) DEFAULT '1) check (1=1' "},
                      DefaultCase{"varchar2(20)", "O'Brien", "\"C\" varchar2(20) DEFAULT 'O''Brien' "},
                      DefaultCase{"varchar2(20)", "x'); drop table T; --",
                                  "\"C\" varchar2(20) DEFAULT 'x''); drop table T; --' "}));

TEST(OracleTableCreatorTest, NamesFromOutsideCannotLeaveTheirQuotes)
{
    TOracleTableCreator creator;
    // The table and column names hold quotes, parentheses and semicolons; doubling each quote
    // keeps each name one identifier.
    TTableInfo info = Table("T\" (x int); drop table Y; --", {{"A\"B", "number"}});
    info.Indexes.SetValue(S("I\" on X"), S("A\"B"));
    const QString text = Built(creator, info);
    EXPECT_EQ(text, S("create table \"S\".\"T\"\" (x int); drop table Y; --\" (\r\n\"A\"\"B\" number\r\n)"));
    // The index name loses its spaces and gains the table name stripped of spaces and of its
    // quote. The result still holds one quote, so it is wrapped in quotes with that quote doubled.
    EXPECT_EQ(creator.IndexStatements(),
              QStringList{S("create index \"I\"\"onX_T(xint);droptableY;--\" on \"S\".\"T\"\" (x int); drop "
                            "table Y; --\" (\"A\"\"B\")")});
}

TEST(OracleTableCreatorTest, ATypeTextMustLookLikeAType)
{
    // Accepted: type words, optionally with a parenthesised size, where spaces are allowed after
    // the comma.
    for (const char* type : {"number", "varchar2(50)", "number(10, 2)", "timestamp(6) with time zone", "long raw"}) {
        TOracleTableCreator creator;
        TTableInfo info = Table("T", {{"C", type}});
        EXPECT_NO_THROW(Built(creator, info)) << type;
    }
    // Texts with an unmatched parenthesis, a second column, a default clause or a comment marker
    // must make Build throw.
    for (const char* type : {"number) ; drop table x; --", "varchar2(10), \"D\" clob", "clob default 'x'", "int--"}) {
        TOracleTableCreator creator;
        TTableInfo info = Table("T", {{"C", type}});
        EXPECT_THROW(Built(creator, info), Exception) << type;
    }
}

TEST(OracleTableCreatorTest, NormalisedNames)
{
    TOracleTableCreator creator;
    // Spaces, hyphens and brackets collapse into single underscores, outer punctuation is dropped
    // and letters are upper-cased.
    EXPECT_EQ(creator.NormalizeTableName(S("order-items (2024)")), S("ORDER_ITEMS_2024"));
    EXPECT_EQ(creator.NormalizeTableName(S(" \"Quoted\" [name] ")), S("QUOTED_NAME"));
    // Break tags and the separators | : + each become one underscore.
    EXPECT_EQ(creator.NormalizeFieldName(S("a<br/>b<br>c|d:e+f")), S("A_B_C_D_E_F"));
    // Full-width parentheses act as separators, and the run that closes with $#' leaves one
    // trailing underscore.
    EXPECT_EQ(creator.NormalizeFieldName(S("price（usd）$#'")), S("PRICE_USD_"));
    // Names longer than 30 are cut to 30.
    EXPECT_EQ(creator.NormalizeFieldName(QString(35, QLatin1Char('n'))), QString(30, QLatin1Char('N')));
}

TEST(OracleTableCreatorTest, NameChecksSayWhatIsWrong)
{
    TOracleTableCreator creator;
    // An acceptable name gives an empty string; otherwise the message says what is wrong, listing
    // the offending characters found.
    EXPECT_EQ(creator.CheckTableName(S("ORDERS_2024")), QString());
    EXPECT_EQ(creator.CheckTableName(QString(31, QLatin1Char('T'))), S("Table Name length can not > 30."));
    EXPECT_EQ(creator.CheckTableName(S("a#b-c")), S("Table Name can not contain char \" # -  \"."));
    EXPECT_EQ(creator.CheckFieldName(S("unit (kg)")), S("Field Name can not contain char \" ( )    \"."));
    EXPECT_EQ(creator.CheckIndexName(S("IX.A")), S("Index Name can not contain char \" .  \"."));
    EXPECT_EQ(creator.CheckFieldName(QString(31, QLatin1Char('F'))), S("Field Name length can not > 30."));
}

TEST(TableCreatorRegistryTest, EveryKindByNameWithItsCapabilities)
{
    struct Expected {
        const char* Kind;
        const char* ClassName;
        int MaxName;
        bool PerTableIndexNames;
        bool AutoIncrement;
        const char* DefaultType;
        QStringList TextTypes;
        QStringList LobTypes;
        const char* Normalised;
    };
    const Expected kinds[] = {
        {"Oracle", "TOracleTableCreator", 30, false, false, "nvarchar2(255)", {S("nvarchar2(255)"), S("clob")},
         {S("blob"), S("clob"), S("long"), S("long raw"), S("nclob")}, "ORDER_NO"},
        {"SQLite", "TSqliteTableCreator", 255, false, true, "varchar(255)", {S("varchar(255)"), S("clob")},
         {S("blob"), S("text")}, "Order_No"},
        {"PostgreSQL", "TPostgresTableCreator", 63, false, true, "varchar(255)", {S("varchar(255)"), S("text")},
         {S("bytea"), S("text")}, "order_no"},
    };
    for (const Expected& kind : kinds) {
        // The kind name chooses the creator class; an unknown kind such as MySQL throws.
        const std::unique_ptr<TTableCreator> creator = CreateTableCreator(S(kind.Kind));
        EXPECT_EQ(creator->ClassName(), S(kind.ClassName));
        EXPECT_EQ(creator->MaxTableNameLength(), kind.MaxName) << kind.Kind;
        EXPECT_EQ(creator->MaxFieldNameLength(), kind.MaxName) << kind.Kind;
        EXPECT_EQ(creator->IndexNamesPerTable(), kind.PerTableIndexNames) << kind.Kind;
        EXPECT_EQ(creator->SupportsAutoIncrement(), kind.AutoIncrement) << kind.Kind;
        // All three kinds support default values, not null and indexes.
        EXPECT_TRUE(creator->SupportsDefaultValues() && creator->SupportsNotNull() && creator->SupportsIndexes());
        EXPECT_EQ(creator->DefaultType(), S(kind.DefaultType)) << kind.Kind;
        // The default type must be one of the kind's type names.
        EXPECT_TRUE(creator->TypeNames().contains(creator->DefaultType())) << kind.Kind;
        EXPECT_EQ(creator->TextTypes(), kind.TextTypes) << kind.Kind;
        EXPECT_EQ(creator->LobTypes(), kind.LobTypes) << kind.Kind;
        // Oracle upper-cases Order No, SQLite keeps its case and PostgreSQL lower-cases it, each
        // joining with an underscore.
        EXPECT_EQ(creator->NormalizeFieldName(S("Order No")), S(kind.Normalised)) << kind.Kind;
    }
    EXPECT_THROW(CreateTableCreator(S("MySQL")), Exception);
}

TEST(TableCreatorRegistryTest, TheConfiguredDefaultTypeServesTheKindsItBelongsTo)
{
    test::TempDir home;
    // Each creator takes the configured default when it is made, so Oracle and SQLite are made
    // under varchar2(255) and PostgreSQL under text.
    TConfig::SetDefaultFieldType(home.FilePath(S("config.ini")), S("varchar2(255)"));
    const std::unique_ptr<TTableCreator> oracle = CreateTableCreator(S("Oracle"));
    const std::unique_ptr<TTableCreator> sqlite = CreateTableCreator(S("SQLite"));
    TConfig::SetDefaultFieldType(home.FilePath(S("config.ini")), S("text"));
    const std::unique_ptr<TTableCreator> postgres = CreateTableCreator(S("PostgreSQL"));
    // Reset after creation leaves the creators' defaults as they were made.
    TConfig::Reset();
    EXPECT_EQ(oracle->DefaultType(), S("varchar2(255)"));
    EXPECT_EQ(oracle->TextTypes(), (QStringList{S("nvarchar2(255)"), S("clob")}));
    // SQLite ignores the Oracle type and keeps varchar(255), while Oracle's TextTypes list stays
    // the same.
    EXPECT_EQ(sqlite->DefaultType(), S("varchar(255)"));
    EXPECT_EQ(postgres->DefaultType(), S("text"));
}

/*
 * Checks the exact SQL text the Oracle dictionary builds, with and without an owner. It also
 * covers the helpers that build column type texts and that quote or unquote table names. A blank
 * owner drops the owner clause. Names are unquoted before they go into a literal, and any single
 * quote in them is doubled. Qualified names double each embedded double quote, so the text names
 * exactly one table.
 */
#include "schema/DBDictionary.h"
#include "schema/OracleDBDictionary.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;
namespace sql = quillmar::oracle_dictionary_sql;

using quillmar::test::S;

TEST(OracleDictionarySqlTest, FixedStatements)
{
    // Fixed statements are compared character for character, double spaces included.
    EXPECT_EQ(sql::Schemas(), S("select username from sys.all_users  union all  select 'PUBLIC' username from dual  order by 1"));
    EXPECT_EQ(sql::CurrentSchema(), S("select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual"));
}

TEST(OracleDictionarySqlTest, ColumnStatementsWithAndWithoutOwner)
{
    EXPECT_EQ(sql::FieldTypes(S("HR"), S("EMP")),
              S("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME='EMP'  and OWNER='HR'  order by COLUMN_ID"));
    // An owner of one space counts as none, so the owner clause is left out.
    EXPECT_EQ(sql::FieldTypes(S(" "), S("EMP")),
              S("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME='EMP'  order by COLUMN_ID"));
    EXPECT_EQ(sql::Columns(S("HR"), S("EMP")),
              S("SELECT COLUMN_NAME,DATA_TYPE,CHAR_LENGTH,DATA_PRECISION,DATA_SCALE, NULLABLE, DATA_DEFAULT FROM "
                "ALL_TAB_COLUMNS WHERE TABLE_NAME='EMP'  and OWNER='HR'  order by COLUMN_ID"));
}

TEST(OracleDictionarySqlTest, IndexAndPrimaryKeyStatements)
{
    EXPECT_EQ(sql::Indexes(S("HR"), S("EMP")),
              S("SELECT c.column_name, i.index_name, i.uniqueness FROM user_ind_columns c, user_indexes i where "
                "c.index_name=i.index_name and c.table_name=i.table_name and i.TABLE_NAME='EMP'  and i.TABLE_OWNER='HR' "));
    // A null owner likewise drops the TABLE_OWNER clause.
    EXPECT_EQ(sql::Indexes(QString(), S("EMP")),
              S("SELECT c.column_name, i.index_name, i.uniqueness FROM user_ind_columns c, user_indexes i where "
                "c.index_name=i.index_name and c.table_name=i.table_name and i.TABLE_NAME='EMP' "));
    // The key query keeps constraints of type 'P' and joins them to their columns on name, table
    // and owner.
    EXPECT_EQ(sql::PrimaryKey(S("HR"), S("EMP")),
              S("SELECT cols.column_name FROM all_constraints cons, all_cons_columns cols WHERE cons.constraint_type = "
                "'P' AND cons.constraint_name = cols.constraint_name AND cons.table_name = cols.table_name AND "
                "cons.owner = cols.owner AND cons.table_name='EMP' AND cons.owner='HR' "));
}

TEST(OracleDictionarySqlTest, NamesAreUnquotedAndCannotLeaveTheirLiteral)
{
    // Outer spaces and quotes are removed, so " "Orders" " becomes Orders inside the literal.
    EXPECT_EQ(sql::FieldTypes(QString(), S(" \"Orders\" ")),
              S("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME='Orders'  order by COLUMN_ID"));
    // Each single quote in the owner is doubled, so the whole value stays one string literal.
    EXPECT_EQ(sql::FieldTypes(S("x' or '1'='1"), S("T")),
              S("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME='T'  and OWNER='x'' or ''1''=''1'  "
                "order by COLUMN_ID"));
}

TEST(OracleDictionarySqlTest, ColumnTypeTexts)
{
    struct Case {
        const char* type;
        const char* length;
        const char* precision;
        const char* scale;
        const char* text;
    };
    // Character types take the length, and NUMBER takes precision and scale even when both are
    // empty, giving number(,). DATE, CLOB and TIMESTAMP(6) are only lower-cased, without the scale
    // being added again.
    const Case cases[] = {
        {"NUMBER", "", "", "", "number(,)"},       {"NUMBER", "", "10", "2", "number(10,2)"},
        {"VARCHAR2", "50", "", "", "varchar2(50)"}, {"NCHAR", "3", "", "", "nchar(3)"},
        {"DATE", "", "", "", "date"},              {"TIMESTAMP(6)", "", "", "6", "timestamp(6)"},
        {"CLOB", "", "", "", "clob"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnTypeText(S(c.type), S(c.length), S(c.precision), S(c.scale)), S(c.text)) << c.type;
}

TEST(OracleDictionarySqlTest, StatementTextsQuoteTheTableName)
{
    struct Case {
        const char* schema;
        const char* table;
        const char* qualified;
    };
    // A well-formed quoted name is kept as given; any other name, even "a"b" with quotes at both
    // ends, is wrapped with each quote doubled. An empty or one-space schema leaves the name
    // unqualified, while spaces inside names are kept.
    const Case cases[] = {
        {"HR", "EMP", "\"HR\".\"EMP\""},
        {" ", "\"Orders\"", "\"Orders\""},
        {"", "a\"b", "\"a\"\"b\""},
        {"", "\"My \"\"big\"\" table\"", "\"My \"\"big\"\" table\""},
        // A catalogue name keeps every character: another table must never be named.
        {"", "\"x", "\"\"\"x\""},
        {"", "\"a\"b", "\"\"\"a\"\"b\""},
        {"", "\"a\"b\"", "\"\"\"a\"\"b\"\"\""},
        {"", "\"", "\"\"\"\""},
        {"", " t", "\" t\""},
        {"", "t ", "\"t \""},
        {" sales", "t", "\" sales\".\"t\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDBDictionary::QualifiedName(S(c.schema), S(c.table)), S(c.qualified)) << c.table;
}

TEST(OracleDictionarySqlTest, CatalogueNamesUnquoteOnlyAQuotedName)
{
    // Only a well-formed quoted name is unquoted, with doubled quotes halved; malformed names stay
    // as given, and a name of only spaces becomes empty.
    const std::pair<const char*, const char*> names[] = {
        {"\"Orders\"", "Orders"}, {"\"My \"\"big\"\" table\"", "My \"big\" table"}, {" odd", " odd"},
        {"\"x", "\"x"},           {"\"a\"b\"", "\"a\"b\""},                         {"  ", ""},
    };
    for (const auto& [given, expected] : names)
        EXPECT_EQ(TDBDictionary::CatalogueName(S(given)), S(expected)) << given;
}

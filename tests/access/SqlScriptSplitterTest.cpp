/*
 * Table-driven checks of SplitSqlScript, which turns a script into a list of statement texts.
 * Plain statements lose their terminator and surrounding blanks. Blocks keep their inner
 * semicolons: begin…end, trigger bodies, and dollar-quoted bodies. A slash on its own line also
 * ends a statement, and pieces holding only comments or blanks are dropped.
 */
#include "access/SqlScriptSplitter.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// name also serves as the gtest case suffix, so it must be unique and made only of letters, digits
// and underscores.
struct SplitCase {
    const char* name;
    const char* script;
    QStringList statements;
};

class ScriptSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScriptSplitting, SplitsIntoStatements)
{
    // Whole lists are compared, so an extra empty statement or a changed order fails the case; the
    // Empty case expects no statements at all.
    EXPECT_EQ(SplitSqlScript(QString::fromUtf8(GetParam().script)), GetParam().statements);
}

// Block cases keep the closing "end;" in the statement, while plain statements lose their
// semicolon. A comment before a statement stays attached to the statement that follows, as
// SemicolonsInLiteralsAndComments shows. A BEGIN followed directly by a semicolon, or "begin
// transaction", is an ordinary statement, not the start of a block.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSplitting,
    ::testing::Values(
        SplitCase{"Semicolons", "create table a (x int);\ninsert into a values (1);\n\n", {"create table a (x int)", "insert into a values (1)"}},
        SplitCase{"LastWithoutTerminator", "select 1; select 2", {"select 1", "select 2"}},
        SplitCase{"SemicolonsInLiteralsAndComments",
                  "insert into a values ('x;y'); -- done; really\n/* c; */ select \"a;b\" from a;",
                  {"insert into a values ('x;y')", "-- done; really\n/* c; */ select \"a;b\" from a"}},
        SplitCase{"CommentOnlyPiecesDropped", "select 1;\n-- trailing note;\n;\n", {"select 1"}},
        SplitCase{"SlashLineEndsStatement", "update a set x = 1\n/\nselect 1 from dual\n/\n",
                  {"update a set x = 1", "select 1 from dual"}},
        SplitCase{"PlsqlBlockKeepsItsSemicolons",
                  "begin\n  insert into a values (1);\n  commit;\nend;\n/\nselect 1 from dual;",
                  {"begin\n  insert into a values (1);\n  commit;\nend;", "select 1 from dual"}},
        SplitCase{"OracleProcedure",
                  "create or replace procedure p is\nbegin\n  null;\nend;\n/\ncreate table b (x int);",
                  {"create or replace procedure p is\nbegin\n  null;\nend;", "create table b (x int)"}},
        SplitCase{"TransactionBeginIsAStatement", "BEGIN;\ninsert into a values (1);\nCOMMIT;",
                  {"BEGIN", "insert into a values (1)", "COMMIT"}},
        SplitCase{"BeginTransactionWords", "begin transaction; select 1;", {"begin transaction", "select 1"}},
        SplitCase{"SqliteTriggerEndsAfterItsEnd",
                  "create trigger t after insert on a begin\n  insert into b values (new.x);\n  update c set n = n + 1;\nend;\nselect 1;",
                  {"create trigger t after insert on a begin\n  insert into b values (new.x);\n  update c set n = n + 1;\nend;",
                   "select 1"}},
        SplitCase{"TriggerWithCaseAndEndIf",
                  "create trigger t before insert on a for each row begin if 1 = 1 then select case when 1 then 2 end; end if; end;\nselect 2;",
                  {"create trigger t before insert on a for each row begin if 1 = 1 then select case when 1 then 2 end; end if; end;",
                   "select 2"}},
        SplitCase{"PostgresTriggerWithoutBegin",
                  "create trigger t before insert on a for each row execute function f();\nselect 1;",
                  {"create trigger t before insert on a for each row execute function f()", "select 1"}},
        SplitCase{"DollarQuotedFunctionBody",
                  "create function f() returns int as $$ begin return 1; end; $$ language plpgsql;\nselect f();",
                  {"create function f() returns int as $$ begin return 1; end; $$ language plpgsql", "select f()"}},
        SplitCase{"Empty", "  \n  ", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quillmar

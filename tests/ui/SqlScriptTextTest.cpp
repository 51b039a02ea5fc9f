/*
 * Covers the text side of running SQL scripts: DEFINE lines and &&name substitution, single
 * ampersands, which statements open result sets and get counted, the thousand-step progress rule,
 * and reading and writing script files. Each table of cases goes through the function under test,
 * and the case's script is streamed on failure so the failing case is named. All calls are free
 * functions except TDefinedValuesParser, whose Parse must run before Substitute so its definitions
 * are known.
 */
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "ui/DefinedValuesParser.h"
#include "ui/SqlFileText.h"
#include "ui/SqlRunDecisions.h"

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// A script and either its text after substitution or the message that parsing it throws.
struct SubstituteCase {
    const char* Script;
    const char* Expected;
};

TEST(DefinedValuesParserTest, DefinedNamesAreReplacedAndDefineLinesLeaveTheScript)
{
    // A DEFINE line is removed but its line break stays, hence the leading "\n". Names match in
    // any case, and a quoted value keeps its blank. One line can define several names.
    const SubstituteCase cases[] = {
        {"DEFINE tab = orders\nselect * from &&tab", "\nselect * from orders"},
        {"define tab=orders\nselect * from &&TAB where x = '&&tab'", "\nselect * from orders where x = 'orders'"},
        // A longer name that starts with a defined one is another variable.
        {"DEFINE tab = orders\nselect * from &&tabs, &&tab", "\nselect * from &&tabs, orders"},
        {"DEFINE who = \"Ann Lee\" city=Oslo\nselect '&&who', '&&city'", "\nselect 'Ann Lee', 'Oslo'"},
        {"select 1 -- no DEFINE here\nselect &&x", "select 1 -- no DEFINE here\nselect &&x"},
    };
    for (const SubstituteCase& c : cases) {
        // A fresh parser for each case, so definitions of one case never reach the next.
        TDefinedValuesParser parser;
        parser.Parse(S(c.Script));
        EXPECT_EQ(parser.Substitute(S(c.Script)), S(c.Expected)) << c.Script;
    }
}

TEST(DefinedValuesParserTest, AWrongDefineLineIsNamedInTheMessage)
{
    // Each message names the 1-based line and echoes it. In the last case, the echo lacks the
    // blanks that the input has around "=".
    const SubstituteCase cases[] = {
        {"select 1\nDEFINE", "Line 2 of the script (DEFINE): DEFINE needs a name and a value: DEFINE name = value."},
        {"select 1\nDEFINE tab", "Line 2 of the script (DEFINE tab): \"tab\" has no value: write DEFINE name = value."},
        {"DEFINE tab =", "Line 1 of the script (DEFINE tab =): \"tab\" has no value: write DEFINE name = value."},
        {"DEFINE tab orders", "Line 1 of the script (DEFINE tab orders): \"tab\" has no value: write DEFINE name = value."},
        {"DEFINE tab = \"orders", "Line 1 of the script (DEFINE tab=\"orders): a double quote is not closed."},
    };
    for (const SubstituteCase& c : cases) {
        TDefinedValuesParser parser;
        // MessageOf returns the message of whatever the lambda throws.
        EXPECT_EQ(test::MessageOf([&] { parser.Parse(S(c.Script)); }), S(c.Expected)) << c.Script;
    }
}

TEST(SubstitutionVariablesTest, SingleAmpersandsCountOnlyWhereTheKindSubstitutesThem)
{
    // &&a and &&A name one variable; "a & b" has a blank after the ampersand and is no variable at
    // all.
    const QString script = S("select &&a, &b, &&A, a & b from t where x = &&c");
    // Names come back once each, in order of first appearance, so &&A adds nothing after &&a; &b
    // counts only when the flag is true.
    EXPECT_EQ(FindSubstitutionVariables(script, false), (QStringList{S("a"), S("c")}));
    EXPECT_EQ(FindSubstitutionVariables(script, true), (QStringList{S("a"), S("b"), S("c")}));

    TNameValueList values;
    values.SetValue(S("a"), S("1"));
    values.SetValue(S("b"), S("2"));
    // c has no value, so &&c stays as written. &b is replaced only when single ampersands
    // substitute.
    EXPECT_EQ(ReplaceSubstitutionVariables(script, values, false), S("select 1, &b, 1, a & b from t where x = &&c"));
    EXPECT_EQ(ReplaceSubstitutionVariables(script, values, true), S("select 1, 2, 1, a & b from t where x = &&c"));
}

TEST(SqlRunDecisionsTest, SelectAndPragmaOpenAResultSetAndCountingFollowsTheText)
{
    struct Case {
        const char* Script;
        bool ResultSet;
        bool Counted;
    };
    const Case cases[] = {
        {"  SELECT * from t", true, true},
        {"pragma table_info(t)", true, false},
        {"select * from t pivot (sum(x) for y in (1))", true, false},
        {"update t set x = 1", false, true},
        {"with c as (select 1) select * from c", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsResultSetText(S(c.Script)), c.ResultSet) << c.Script;
        EXPECT_EQ(CountsRecords(S(c.Script), true), c.Counted) << c.Script;
        // With counting switched off, no text is counted, whatever its kind.
        EXPECT_FALSE(CountsRecords(S(c.Script), false)) << c.Script;
    }
}

TEST(SqlRunDecisionsTest, ProgressShowsAtEveryThousandReached)
{
    EXPECT_EQ(ProgressText(2000), S("Executing... 2000 Affected"));
    // True when the step from the old total to the new one reaches a multiple of 1000. So 1000 to
    // 1999 is false (2000 is not reached), and 0 to 0 is false.
    EXPECT_TRUE(ReachesNextThousand(999, 1000));
    EXPECT_TRUE(ReachesNextThousand(999, 1002));  // not a multiple, but past one
    EXPECT_TRUE(ReachesNextThousand(0, 2500));
    EXPECT_FALSE(ReachesNextThousand(1000, 1999));
    EXPECT_FALSE(ReachesNextThousand(0, 0));
}

TEST(SqlFileTextTest, AFileThatIsNotTextIsRefusedByName)
{
    test::TempDir dir;
    // The length 16 is given because the bytes hold NULs that would cut a C string short.
    const QString binary = dir.WriteFile(S("picture.sql"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    EXPECT_EQ(test::MessageOf([&] { ReadSqlFile(binary); }), S("The file \"%1\" is not a text file.").arg(binary));
}

TEST(SqlFileTextTest, SavedTextReadsBackWholeInAnyAlphabet)
{
    test::TempDir dir;
    // The second text mixes Greek, Polish and Japanese letters with a CRLF line end; all must read
    // back unchanged.
    for (const char* text : {"select 1 from dual", "select 'Ωmega', 'Łódź', '東京' from dual\r\n-- ok"}) {
        // The same path is rewritten each round, so the second write must replace the first whole.
        const QString file = dir.FilePath(S("script.sql"));
        WriteSqlFile(file, S(text));
        EXPECT_EQ(ReadSqlFile(file), S(text));
    }
}

}  // namespace

/*
 * Checks SplitCommandLine and TCommandLineParams. SplitCommandLine breaks a line into arguments at
 * blanks and control characters, keeping double-quoted stretches whole with the quotes removed.
 * TCommandLineParams looks up name=value arguments by name without regard to case.
 */
#include "app/CommandLine.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

using quillmar::test::S;

TEST(CommandLineTest, SplitsAtBlanksAndControlCharactersWithQuotedStretches)
{
    struct Case {
        const char* line;
        QStringList expected;
    } const cases[] = {
        {"quillmar session=a.jif logfile=b.log", {S("quillmar"), S("session=a.jif"), S("logfile=b.log")}},
        {"q session=\"C:\\My Files\\a.jif\"", {S("q"), S("session=C:\\My Files\\a.jif")}},
        {"q \"session=x y\"\tlogfile=z", {S("q"), S("session=x y"), S("logfile=z")}},
        {"  q   a  ", {S("q"), S("a")}},
        {"q \"\"", {S("q"), S("")}},
        {"", {}},
    };
    // For "q \"session=x y\"\tlogfile=z" the tab separates like a blank and the quoted part gives
    // one argument "session=x y". Backslashes stay as they are, and an empty pair of quotes still
    // yields an empty argument.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(S(c.line)), c.expected);
    }
}

TEST(CommandLineTest, NamesIgnoreCaseFirstWinsValuesTrimmed)
{
    // Only the first "session" counts, and its value " a.jif " is trimmed to "a.jif". For "x=1=2"
    // the value starts after the first equals sign. "plain" has no value and reads as empty, like
    // a name never given.
    const TCommandLineParams params({S("SESSION= a.jif "), S("session=b.jif"), S("plain"), S("x=1=2")});
    EXPECT_EQ(params.Value(S("session")), S("a.jif"));
    EXPECT_EQ(params.Value(S("x")), S("1=2"));
    EXPECT_TRUE(params.Value(S("plain")).isEmpty());
    EXPECT_TRUE(params.Value(S("logfile")).isEmpty());
}

TEST(CommandLineTest, DatabaseParametersAreRecognisedByNamePart)
{
    EXPECT_TRUE(TCommandLineParams({S("Oracle_Database=orcl")}).AnyNameContains(S("database")));
    EXPECT_TRUE(TCommandLineParams({S("SERVER=anything")}).AnyNameContains(S("server")));
    // The value does not count, only the name.
    EXPECT_FALSE(TCommandLineParams({S("session=database.jif")}).AnyNameContains(S("database")));
}

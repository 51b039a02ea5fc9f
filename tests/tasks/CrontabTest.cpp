/*
 * Tests the crontab layer. A task block written out as lines must read back as the same task, run
 * record and cron line. A TCrontab built from existing crontab text keeps every line it does not
 * own: Put appends a new block after that text or replaces a block of the same name where it
 * stands, Remove drops one block by name, and Text rebuilds the whole text. Removing every added
 * block must therefore restore the input exactly, and blocks whose lines were edited by hand stay
 * as foreign lines.
 */
#include "CronLines.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "tasks/Crontab.h"

#include <gtest/gtest.h>

using namespace quillmar;
using test::CronLines;

namespace {

using quillmar::test::S;

// Fills every field with spaces, quotes, percent signs, a line break, an equals sign or a
// non-ASCII letter, so each escaping path of the block format is exercised.
TCronTaskBlock Block(const QString& name)
{
    TCronTaskBlock block;
    block.Task.Name = name;
    block.Task.ApplicationName = S("/jobs/orders 100%.sh");
    block.Task.Parameters = S("a \"b c\"");
    block.Task.WorkingDirectory = S("/jobs");
    block.Task.Comment = S("line one\nline two = 50% & more");
    block.Task.Creator = S("Jürgen");
    block.Task.Trigger.Kind = TTriggerKind::MonthlyDOW;
    block.Task.Trigger.BeginDate = QDate(2026, 12, 13);
    block.Task.Trigger.StartTime = QTime(18, 20);
    block.Task.Trigger.Interval = 1;
    block.Task.Trigger.WeekDays = week_day::Friday | week_day::Monday;
    block.Task.Trigger.Months = MonthBit(3) | MonthBit(10);
    block.Task.Trigger.Week = LastWeek;
    block.RunRecord = S("/home/u/.local/share/Quillmar/tasks/abc.run");
    // The cron line is stored as given, not derived from the trigger: minute 20, hour 18, months 3
    // and 10 and weekdays 1 and 5 only mirror it, and the percent sign is backslash-escaped as
    // cron requires.
    block.CronLine = S("20 18 * 3,10 1,5 now=$(date +\\%s); true");
    return block;
}

// Lines that are not ours: a comment, an environment line, a job with a trailing comment, a blank
// line, and a job with a bare carriage return inside and a CRLF ending, all of which must survive
// unchanged.
const QString Foreign = S("# my own jobs\nMAILTO=\"\"\n17 3 * * * /usr/bin/backup --all # nightly\n\n5 4 * * * echo a\rb\r\n");

}  // namespace

TEST(CrontabTest, ABlockReadsBackAsTheSameTask)
{
    const TCronTaskBlock block = Block(S("Orders = nightly %1 ü"));
    const auto parsed = ParseCronBlock(block.Lines());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->Task.SameDefinition(block.Task));
    EXPECT_EQ(parsed->RunRecord, block.RunRecord);
    EXPECT_EQ(parsed->CronLine, block.CronLine);
    // The tests expect CronLines to drop comment and blank lines, so a block adds exactly one line
    // that cron acts on: its cron line.
    EXPECT_EQ(CronLines(block.Lines().join(QLatin1Char('\n'))), QStringList{block.CronLine});
}

// Whatever a name or comment holds, it stays inside its comment line.
TEST(CrontabTest, ALineBreakInANameAddsNoCrontabLine)
{
    TCrontab crontab(Foreign);
    crontab.Put(Block(S("evil\n* * * * * rm -rf ~\r\n@reboot id")));
    const QString text = crontab.Text();
    // The cron line does not depend on the name, so a nameless block supplies the expected last
    // line.
    EXPECT_EQ(CronLines(text), (QStringList{S("MAILTO=\"\""), S("17 3 * * * /usr/bin/backup --all # nightly"), S("5 4 * * * echo a\rb\r"),
                                Block(QString()).CronLine}));
    const TCrontab reread(text);
    ASSERT_EQ(reread.Blocks().size(), 1);
    // The line breaks and cron-like text survive the round trip inside the one name.
    EXPECT_EQ(reread.Blocks().first().Task.Name, S("evil\n* * * * * rm -rf ~\r\n@reboot id"));
}

TEST(CrontabTest, PutReplacesInPlaceAndRemoveKeepsEveryOtherLine)
{
    TCrontab crontab(Foreign);
    // Unchanged text comes back exactly, including the final CRLF.
    EXPECT_EQ(crontab.Text(), Foreign);
    crontab.Put(Block(S("first")));
    crontab.Put(Block(S("second")));
    const QString withTwo = crontab.Text();
    EXPECT_TRUE(withTwo.startsWith(Foreign));

    TCronTaskBlock changed = Block(S("first"));
    changed.Task.Comment = S("changed");
    changed.CronLine = S("0 1 * * * true");
    // Same name as an existing block, so this replaces it rather than adding a third.
    crontab.Put(changed);
    const TCrontab reread(crontab.Text());
    const QList<TCronTaskBlock> blocks = reread.Blocks();
    ASSERT_EQ(blocks.size(), 2);
    // The replaced block keeps its place ahead of "second".
    EXPECT_EQ(blocks[0].Task.Name, S("first"));
    EXPECT_EQ(blocks[0].Task.Comment, S("changed"));
    EXPECT_EQ(blocks[1].Task.Name, S("second"));

    TCrontab removing(crontab.Text());
    EXPECT_TRUE(removing.Remove(S("first")));
    // A second Remove of the same name finds nothing and reports false.
    EXPECT_FALSE(removing.Remove(S("first")));
    EXPECT_TRUE(removing.Remove(S("second")));
    EXPECT_EQ(removing.Text(), Foreign);
}

// A block someone broke by hand is not ours to rewrite: its lines stay as
// they are, and the whole blocks around it still read.
TEST(CrontabTest, BrokenBlocksStayAsForeignLines)
{
    // Three broken copies: the last line dropped, a second cron line inserted at index 3, and the
    // second line removed.
    const QStringList good = Block(S("good")).Lines();
    QStringList noEnd = Block(S("no end")).Lines();
    noEnd.removeLast();
    QStringList twoCronLines = Block(S("two lines")).Lines();
    twoCronLines.insert(3, S("* * * * * extra"));
    QStringList noName = Block(S("x")).Lines();
    noName.removeAt(1);
    const QString text = (noEnd + twoCronLines + noName + good).join(QLatin1Char('\n')) + QLatin1Char('\n');

    TCrontab crontab(text);
    const QList<TCronTaskBlock> blocks = crontab.Blocks();
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.first().Task.Name, S("good"));
    // Nothing is rewritten while only reading the blocks.
    EXPECT_EQ(crontab.Text(), text);
    EXPECT_TRUE(crontab.Remove(S("good")));
    EXPECT_EQ(crontab.Text(), (noEnd + twoCronLines + noName).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST(CrontabTest, EmptyCrontabGetsOneBlockWithTrailingLineBreak)
{
    TCrontab crontab;
    // An empty crontab stays empty and is not turned into a lone line break.
    EXPECT_EQ(crontab.Text(), QString());
    crontab.Put(Block(S("only")));
    // The end marker ends with a line break, since cron ignores a final line without one.
    EXPECT_TRUE(crontab.Text().endsWith(S("# <<< quillmar task <<<\n")));
    EXPECT_TRUE(crontab.Find(S("only")).has_value());
    // Find matches names case-sensitively.
    EXPECT_FALSE(crontab.Find(S("Only")).has_value());
}

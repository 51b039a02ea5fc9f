/*
 * Checks the GUI progress monitor's texts, labels and bar against a fake clock, and the outputer's
 * rule for how often progress is shown. SetUp makes the monitor read its time from the fixture's
 * now, in milliseconds, and starts the timer at 1000. Each test then sets the elapsed time exactly
 * by moving now forward.
 */
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/run/GUIProgressMonitor.h"
#include "ui/run/ProgressConvertOutputer.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

class ProgressMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        monitor.SetClock([this] { return now; });
        monitor.StartTimer();
    }

    QProgressBar bar;
    QLabel message;
    QLabel percent;
    QLabel notify;
    TGUIProgressMonitor monitor{bar, message, percent, notify};
    // Milliseconds; elapsed time is now minus the 1000 at which the timer started.
    qint64 now = 1000;
};

}  // namespace

TEST_F(ProgressMonitorTest, WithATotalShowsCountPercentElapsedAndRemaining)
{
    monitor.SetTotal(1000);
    monitor.SetUpdateInterval(1);
    // Ten seconds for 250 of 1000 records: the remaining 750 at the same rate take 10 s × 750 /
    // 250 = 30 s.
    now += 10000;
    monitor.Progress(250);
    EXPECT_EQ(message.text(), S("250 records / 1000 records    Elapsed: 00:00:10 "
                                "   Remaining: 00:00:30"));
    EXPECT_EQ(message.toolTip(), message.text());
    EXPECT_EQ(percent.text(), S("25 %"));
    EXPECT_EQ(bar.maximum(), 1000);
    EXPECT_EQ(bar.value(), 250);

    // Hours and minutes cut down, seconds rounded.
    now += 3723400 - 10000;
    monitor.Progress(500);
    EXPECT_TRUE(message.text().contains(S("Elapsed: 01:02:03    Remaining: 01:02:03"))) << message.text().toStdString();
}

TEST_F(ProgressMonitorTest, WithoutATotalTheCountFollowsAndNoPercentShows)
{
    // A total of -1 means unknown: the text shows "> count", no percent appears and the bar's
    // maximum is kept one above the count. Finish then sets both the maximum and the value to the
    // final count.
    monitor.SetTotal(-1);
    monitor.SetUpdateInterval(1);
    now += 2000;
    monitor.Progress(42);
    EXPECT_EQ(message.text(), S("42 records / > 42 records    Elapsed: 00:00:02  "
                                "  Remaining: --:--:--"));
    EXPECT_EQ(percent.text(), QString());
    EXPECT_EQ(bar.maximum(), 43);
    EXPECT_EQ(bar.value(), 42);
    monitor.Finish(50);
    EXPECT_EQ(bar.maximum(), 50);
    EXPECT_EQ(bar.value(), 50);
}

TEST_F(ProgressMonitorTest, OnlyEveryIntervalthPositionIsShown)
{
    monitor.SetTotal(100000);
    monitor.SetUpdateInterval(100);
    // With an interval of 100, position 150 leaves the labels and the bar untouched, while 200
    // updates them.
    monitor.Progress(150);
    EXPECT_EQ(message.text(), QString());
    EXPECT_EQ(bar.value(), 0);
    monitor.Progress(200);
    EXPECT_TRUE(message.text().startsWith(S("200 records / 100000 records"))) << message.text().toStdString();
    monitor.SetUnitWord(S("files"));
    monitor.AppendMessage(S("Total Records: 7"));
    EXPECT_TRUE(message.text().endsWith(S("    Total Records: 7")));
    monitor.Notify(S("note"));
    EXPECT_EQ(notify.toolTip(), S("note"));
    // Reset is expected to empty all three labels and return the bar to zero.
    monitor.Reset();
    for (const QLabel* label : {&message, &percent, &notify})
        EXPECT_EQ(label->text(), QString());
    EXPECT_EQ(bar.value(), 0);
}

TEST(ProgressConvertOutputerTest, TheUpdateIntervalGrowsWithTheRows)
{
    // The cases fit the row count divided by 100, rounded up and kept between 1 and 100: 101 gives
    // 2, 0 gives 1, and 10001 and above give 100.
    const std::pair<qint64, qint64> cases[] = {{0, 1},     {99, 1},      {100, 1},     {101, 2},
                                               {5000, 50}, {10000, 100}, {10001, 100}, {5000000, 100}};
    for (const auto& [rows, interval] : cases)
        EXPECT_EQ(TProgressConvertOutputer::UpdateInterval(rows), interval) << rows;
}

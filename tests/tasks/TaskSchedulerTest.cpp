/*
 * Checks two pieces of the scheduler model. TaskStatusText maps each status code to its display
 * text and falls back to "Unknown" outside its table. SameDefinition compares only what defines a
 * task, ignoring what the scheduler reports about runs.
 */
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "tasks/TaskScheduler.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace quillmar;

using quillmar::test::S;

TEST(TaskStatusTextTest, NamesEachStatusValue)
{
    // Indexed by status code 0 to 12; some texts repeat for different codes, so each position is
    // checked.
    const char* expected[] = {"Ready",   "Running",        "Disabled",          "Has not run", "No more runs",
                              "Not scheduled", "Terminated", "No valid triggers", "Unknown",     "Disabled",
                              "Queued",  "Ready",          "Running"};
    for (int status = 0; status < int(std::size(expected)); ++status)
        EXPECT_EQ(TaskStatusText(status), S(expected[status])) << status;
    // Both one past the table and a negative code give "Unknown".
    EXPECT_EQ(TaskStatusText(13), S("Unknown"));
    EXPECT_EQ(TaskStatusText(-1), S("Unknown"));
}

// What the scheduler reports about runs is not part of what a task is.
TEST(ScheduledTaskTest, SameDefinitionComparesWhatATaskIsMadeOf)
{
    TScheduledTask task;
    task.Name = S("orders");
    task.ApplicationName = S("/jobs/orders.sh");
    task.Trigger.Kind = TTriggerKind::Daily;
    task.Trigger.BeginDate = QDate(2026, 12, 13);
    task.Trigger.StartTime = QTime(6, 0);

    // A copy that differs only in status, trigger text and run times.
    TScheduledTask reported = task;
    reported.Status = task_status::Running;
    reported.TriggerText = S("At 06:00 every day, starting 2026-12-13");
    reported.LastRunTime = QDateTime::currentDateTime();
    reported.NextRunTime = QDateTime::currentDateTime().addDays(1);
    EXPECT_TRUE(reported.SameDefinition(task));

    TScheduledTask otherDay = task;
    otherDay.Trigger.Interval = 2;
    // A trigger interval or a working directory does count toward the definition.
    EXPECT_FALSE(otherDay.SameDefinition(task));
    TScheduledTask otherFolder = task;
    otherFolder.WorkingDirectory = S("/jobs");
    EXPECT_FALSE(otherFolder.SameDefinition(task));
}

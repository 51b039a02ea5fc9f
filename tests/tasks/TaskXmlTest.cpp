/*
 * Tests TaskDefinitionXml, which writes a TScheduledTask as a task-definition XML document
 * declared as UTF-16. Flatten reads that document back into slash-separated paths with their text.
 * The checks therefore ignore indentation and escaping and see the unescaped field values. They
 * require the program and registration fields to be present, each trigger kind to map to its own
 * trigger element, and day and month lists to name exactly the bits set.
 */
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "tasks/TaskScheduler.h"
#include "tasks/TaskXml.h"

#include <QXmlStreamReader>
#include <QtAlgorithms>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::week_day;

namespace {

using quillmar::test::S;

// The document as "path=text" for text elements and "path" for empty ones,
// below Task, in document order.
QStringList Flatten(const QString& xml)
{
    QXmlStreamReader reader(xml);
    QStringList path;
    QStringList items;
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Text is reset at each start tag so that text written before a child element is not
            // credited to that child.
            path << reader.name().toString();
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // One element's text can arrive in several Characters tokens, so it is appended.
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            // Dropping the root gives e.g. "Actions/Exec/Command" for Task/Actions/Exec/Command.
            const QString item = path.mid(1).join(QLatin1Char('/'));
            // Whitespace-only text counts as empty, so a parent whose children closed first is
            // listed as a bare path.
            if (!text.trimmed().isEmpty())
                items << item + QLatin1Char('=') + text;
            else
                items << item;
            text.clear();
            path.removeLast();
            break;
        }
        default:
            break;
        }
    }
    // A parse error fails the test, but the items read so far are still returned.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return items;
}

// The description holds <, & and quotes, and the paths hold backslashes, so the writer's escaping
// is tested through the reader.
TScheduledTask Task(TTriggerKind kind)
{
    TScheduledTask task;
    task.Name = S("orders");
    task.ApplicationName = S("C:\\jobs\\orders.bat");
    task.Parameters = S("/quiet \"a b\"");
    task.WorkingDirectory = S("C:\\jobs");
    task.Comment = S("<nightly> & \"more\"");
    task.Creator = S("ann");
    task.Trigger.Kind = kind;
    task.Trigger.BeginDate = QDate(2026, 12, 13);
    task.Trigger.StartTime = QTime(14, 30);
    return task;
}

}  // namespace

TEST(TaskXmlTest, HoldsTheProgramAndTheRegistrationInfo)
{
    // AtSystemStart is written as a BootTrigger.
    const QString xml = TaskDefinitionXml(Task(TTriggerKind::AtSystemStart));
    EXPECT_TRUE(xml.startsWith(S("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")));
    const QStringList items = Flatten(xml);
    // Only membership is checked, not order or position.
    for (const char* expected : {"RegistrationInfo/Author=ann", "RegistrationInfo/Description=<nightly> & \"more\"",
                                 "Triggers/BootTrigger", "Actions/Exec/Command=C:\\jobs\\orders.bat",
                                 "Actions/Exec/Arguments=/quiet \"a b\"", "Actions/Exec/WorkingDirectory=C:\\jobs"})
        EXPECT_TRUE(items.contains(S(expected))) << expected << "\n" << items.join(S("\n")).toStdString();
}

TEST(TaskXmlTest, EachTriggerKindBecomesItsServiceTrigger)
{
    const struct {
        TTriggerKind kind;
        int interval;
        int weekDays;
        int monthDays;
        int months;
        int week;
        QStringList expected;
    } cases[] = {
        {TTriggerKind::Once, 1, 0, 0, 0, 1, {S("Triggers/TimeTrigger/StartBoundary=2026-12-13T14:30:00")}},
        {TTriggerKind::Daily, 3, 0, 0, 0, 1,
         {S("Triggers/CalendarTrigger/StartBoundary=2026-12-13T14:30:00"), S("Triggers/CalendarTrigger/ScheduleByDay/DaysInterval=3")}},
        {TTriggerKind::Weekly, 2, Monday | Friday, 0, 0, 1,
         {S("Triggers/CalendarTrigger/ScheduleByWeek/WeeksInterval=2"), S("Triggers/CalendarTrigger/ScheduleByWeek/DaysOfWeek/Monday"),
          S("Triggers/CalendarTrigger/ScheduleByWeek/DaysOfWeek/Friday")}},
        {TTriggerKind::MonthlyDate, 1, 0, MonthDayBit(1) | MonthDayBit(31), MonthBit(2), 1,
         {S("Triggers/CalendarTrigger/ScheduleByMonth/DaysOfMonth/Day=1"), S("Triggers/CalendarTrigger/ScheduleByMonth/DaysOfMonth/Day=31"),
          S("Triggers/CalendarTrigger/ScheduleByMonth/Months/February")}},
        {TTriggerKind::MonthlyDOW, 1, Sunday, 0, MonthBit(12), LastWeek,
         {S("Triggers/CalendarTrigger/ScheduleByMonthDayOfWeek/Weeks/Week=Last"),
          S("Triggers/CalendarTrigger/ScheduleByMonthDayOfWeek/DaysOfWeek/Sunday"),
          S("Triggers/CalendarTrigger/ScheduleByMonthDayOfWeek/Months/December")}},
        {TTriggerKind::MonthlyDOW, 1, Sunday, 0, MonthBit(12), 2, {S("Triggers/CalendarTrigger/ScheduleByMonthDayOfWeek/Weeks/Week=2")}},
        {TTriggerKind::AtLogon, 1, 0, 0, 0, 1, {S("Triggers/LogonTrigger")}},
        {TTriggerKind::OnIdle, 1, 0, 0, 0, 1, {S("Triggers/IdleTrigger")}},
        {TTriggerKind::OnSessionConnect, 1, 0, 0, 0, 1, {S("Triggers/SessionStateChangeTrigger/StateChange=RemoteConnect")}},
        {TTriggerKind::OnWorkstationLock, 1, 0, 0, 0, 1, {S("Triggers/SessionStateChangeTrigger/StateChange=SessionLock")}},
    };
    for (const auto& c : cases) {
        TScheduledTask task = Task(c.kind);
        // Every field is set for every kind; the zero masks make the count checks below expect no
        // day or month entries.
        task.Trigger.Interval = c.interval;
        task.Trigger.WeekDays = c.weekDays;
        task.Trigger.MonthDays = c.monthDays;
        task.Trigger.Months = c.months;
        task.Trigger.Week = c.week;
        const QStringList items = Flatten(TaskDefinitionXml(task));
        for (const QString& expected : c.expected)
            EXPECT_TRUE(items.contains(expected)) << expected.toStdString() << "\n" << items.join(S("\n")).toStdString();
        // Only the chosen days and months are listed.
        EXPECT_EQ(items.filter(S("/DaysOfWeek/")).size(), qPopulationCount(quint32(c.weekDays)));
        EXPECT_EQ(items.filter(S("/Months/")).size(), qPopulationCount(quint32(c.months)));
    }
}

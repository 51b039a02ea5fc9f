/*
 * Builds the Task Scheduler 2.0 XML for one task with a QXmlStreamWriter that appends to a
 * QString. TaskDefinitionXml writes the registration info and then hands the single trigger to
 * WriteTrigger. WriteTrigger picks a time, calendar, boot, logon, idle or session element by kind.
 * Calendar kinds go through WriteCalendarTrigger, and every time-based element gets its
 * StartBoundary from WriteStartBoundary. Week-day and month masks become lists of empty elements,
 * one per set bit, and each helper closes the elements it opens so the nesting stays balanced for
 * its caller.
 */
#include "tasks/TaskXml.h"

#include "tasks/TaskScheduler.h"

#include <QXmlStreamWriter>

namespace quillmar {

namespace {

// Indexed by bit position: bit 0 (mask 1) is Sunday, as in the week_day masks, and in
// MonthElements mask 1 is January.
const char* const DayElements[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const MonthElements[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Writes the list element, then one empty child for each set bit among the lowest count bits; mask
// 2|8 with DayElements gives <Monday/> and <Wednesday/>. Higher bits are ignored, and a zero mask
// leaves an empty list.
void WriteMaskElements(QXmlStreamWriter& xml, const char* list, int mask, const char* const* names, int count)
{
    xml.writeStartElement(QLatin1String(list));
    for (int i = 0; i < count; ++i)
        if (mask & (1 << i))
            xml.writeEmptyElement(QLatin1String(names[i]));
    xml.writeEndElement();
}

void WriteStartBoundary(QXmlStreamWriter& xml, const TTaskTrigger& trigger)
{
    // The local date and time with no zone offset; the literal T separates them, and because the
    // start time is kept to the minute, 14:30 is written as T14:30:00.
    xml.writeTextElement(QStringLiteral("StartBoundary"),
                         QDateTime(trigger.BeginDate, trigger.StartTime).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

void WriteCalendarTrigger(QXmlStreamWriter& xml, const TTaskTrigger& trigger)
{
    xml.writeStartElement(QStringLiteral("CalendarTrigger"));
    WriteStartBoundary(xml, trigger);
    // A zero or negative interval is written as 1, so Interval 0 gives a DaysInterval of 1.
    const QString interval = QString::number(qMax(1, trigger.Interval));
    switch (trigger.Kind) {
    case TTriggerKind::Daily:
        xml.writeStartElement(QStringLiteral("ScheduleByDay"));
        xml.writeTextElement(QStringLiteral("DaysInterval"), interval);
        break;
    case TTriggerKind::Weekly:
        xml.writeStartElement(QStringLiteral("ScheduleByWeek"));
        xml.writeTextElement(QStringLiteral("WeeksInterval"), interval);
        WriteMaskElements(xml, "DaysOfWeek", trigger.WeekDays, DayElements, 7);
        break;
    case TTriggerKind::MonthlyDate:
        xml.writeStartElement(QStringLiteral("ScheduleByMonth"));
        xml.writeStartElement(QStringLiteral("DaysOfMonth"));
        // Days 1 to 31 in ascending order, one <Day> element for each set bit of MonthDays.
        for (int day = 1; day <= 31; ++day)
            if (trigger.MonthDays & MonthDayBit(day))
                xml.writeTextElement(QStringLiteral("Day"), QString::number(day));
        xml.writeEndElement();
        WriteMaskElements(xml, "Months", trigger.Months, MonthElements, 12);
        break;
    // Reached only for MonthlyDOW, the one remaining kind that WriteTrigger sends here.
    default:  // monthly by week day
        xml.writeStartElement(QStringLiteral("ScheduleByMonthDayOfWeek"));
        xml.writeStartElement(QStringLiteral("Weeks"));
        // Weeks 1 to 4 are written as their number; 5 (LastWeek) or more becomes Last, so Week 5
        // gives <Week>Last</Week>.
        xml.writeTextElement(QStringLiteral("Week"), trigger.Week >= LastWeek ? QStringLiteral("Last") : QString::number(trigger.Week));
        xml.writeEndElement();
        WriteMaskElements(xml, "DaysOfWeek", trigger.WeekDays, DayElements, 7);
        WriteMaskElements(xml, "Months", trigger.Months, MonthElements, 12);
        break;
    }
    // The first end closes the ScheduleBy element that each case opened; the second closes
    // CalendarTrigger.
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteSessionTrigger(QXmlStreamWriter& xml, const char* stateChange)
{
    xml.writeStartElement(QStringLiteral("SessionStateChangeTrigger"));
    xml.writeTextElement(QStringLiteral("StateChange"), QLatin1String(stateChange));
    xml.writeEndElement();
}

void WriteTrigger(QXmlStreamWriter& xml, const TTaskTrigger& trigger)
{
    // Event kinds get an element with no StartBoundary, because they have no time of day.
    switch (trigger.Kind) {
    case TTriggerKind::Once:
        xml.writeStartElement(QStringLiteral("TimeTrigger"));
        WriteStartBoundary(xml, trigger);
        xml.writeEndElement();
        break;
    case TTriggerKind::Daily:
    case TTriggerKind::Weekly:
    case TTriggerKind::MonthlyDate:
    case TTriggerKind::MonthlyDOW:
        WriteCalendarTrigger(xml, trigger);
        break;
    case TTriggerKind::AtSystemStart:
        xml.writeEmptyElement(QStringLiteral("BootTrigger"));
        break;
    case TTriggerKind::AtLogon:
        xml.writeEmptyElement(QStringLiteral("LogonTrigger"));
        break;
    case TTriggerKind::OnIdle:
        xml.writeEmptyElement(QStringLiteral("IdleTrigger"));
        break;
    case TTriggerKind::OnSessionConnect:
        WriteSessionTrigger(xml, "RemoteConnect");
        break;
    case TTriggerKind::OnSessionDisconnect:
        WriteSessionTrigger(xml, "RemoteDisconnect");
        break;
    case TTriggerKind::OnWorkstationLock:
        WriteSessionTrigger(xml, "SessionLock");
        break;
    case TTriggerKind::OnWorkstationUnlock:
        WriteSessionTrigger(xml, "SessionUnlock");
        break;
    }
}

}  // namespace

QString TaskDefinitionXml(const TScheduledTask& task)
{
    // The service reads definitions as UTF-16, the form they are saved in.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");
    // The declaration is put into the string by hand and writeStartDocument is never called, so
    // the writer appends after it and emits no declaration of its own; the text must be saved as
    // UTF-16 for that declaration to hold.
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("Task"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    // The namespace goes on the Task element, which is still open, after its version attribute.
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.microsoft.com/windows/2004/02/mit/task"));

    xml.writeStartElement(QStringLiteral("RegistrationInfo"));
    // Author and Description are written even when they are empty.
    xml.writeTextElement(QStringLiteral("Author"), task.Creator);
    xml.writeTextElement(QStringLiteral("Description"), task.Comment);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Triggers"));
    WriteTrigger(xml, task.Trigger);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Actions"));
    xml.writeStartElement(QStringLiteral("Exec"));
    // Command is always written, while Arguments and WorkingDirectory are written only when
    // non-empty.
    xml.writeTextElement(QStringLiteral("Command"), task.ApplicationName);
    if (!task.Parameters.isEmpty())
        xml.writeTextElement(QStringLiteral("Arguments"), task.Parameters);
    if (!task.WorkingDirectory.isEmpty())
        xml.writeTextElement(QStringLiteral("WorkingDirectory"), task.WorkingDirectory);
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    // Closes the Task element along with anything still open.
    xml.writeEndDocument();
    return text;
}

}  // namespace quillmar

/*
 * Turns a crontab's text into an ordered list of items, each either a line kept as it stands or a
 * task block between the begin and end markers, and back again. A block holds one "# key=value"
 * line per task field, its value percent-encoded, then the one cron line that runs the task. Find,
 * Put and Remove match blocks by task name, and Text writes the items back in order, so the lines
 * around the blocks survive unchanged.
 */
#include "tasks/Crontab.h"

#include "foundation/NameValueList.h"

#include <QByteArray>

#include <iterator>

namespace quillmar {

namespace {

const QString BeginMarker = QStringLiteral("# >>> quillmar task >>>");
const QString EndMarker = QStringLiteral("# <<< quillmar task <<<");
const QString FieldPrefix = QStringLiteral("# ");

// A kind's enum value is its index here: KindName indexes by it and KindFromName returns the index
// as the kind, so the names must stay in the enum's order.
const char* const KindNames[] = {"Once",          "Daily",           "Weekly",           "MonthlyDate",
                                 "MonthlyDOW",    "AtSystemStart",   "AtLogon",          "OnIdle",
                                 "OnSessionConnect", "OnSessionDisconnect", "OnWorkstationLock", "OnWorkstationUnlock"};

QString KindName(TTriggerKind kind) { return QLatin1String(KindNames[int(kind)]); }

std::optional<TTriggerKind> KindFromName(const QString& name)
{
    for (int i = 0; i < int(std::size(KindNames)); ++i)
        if (name == QLatin1String(KindNames[i]))
            return TTriggerKind(i);
    return std::nullopt;
}

// UTF-8 bytes are percent-encoded except letters, digits, "-._~" and the listed signs, so a line
// break, "#" or "%" in a value becomes "%0A", "%23" or "%25" and cannot end the field line.
QString Encode(const QString& value) { return QString::fromLatin1(value.toUtf8().toPercentEncoding(" /:,.@+")); }
QString Decode(const QString& value) { return QString::fromUtf8(QByteArray::fromPercentEncoding(value.toLatin1())); }

QString Field(const char* key, const QString& value) { return FieldPrefix + QLatin1String(key) + QLatin1Char('=') + Encode(value); }
QString Field(const char* key, int value) { return Field(key, QString::number(value)); }

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm");

}  // namespace

// The cron line comes after every field, right before the end marker; an invalid date or time is
// written as an empty value.
QStringList TCronTaskBlock::Lines() const
{
    const TTaskTrigger& trigger = Task.Trigger;
    return {BeginMarker,
            Field("Name", Task.Name),
            Field("Application", Task.ApplicationName),
            Field("Parameters", Task.Parameters),
            Field("WorkingDirectory", Task.WorkingDirectory),
            Field("Comment", Task.Comment),
            Field("Creator", Task.Creator),
            Field("Trigger", KindName(trigger.Kind)),
            Field("BeginDate", trigger.BeginDate.toString(DateFormat)),
            Field("StartTime", trigger.StartTime.toString(TimeFormat)),
            Field("Interval", trigger.Interval),
            Field("WeekDays", trigger.WeekDays),
            Field("MonthDays", trigger.MonthDays),
            Field("Months", trigger.Months),
            Field("Week", trigger.Week),
            Field("RunRecord", RunRecord),
            CronLine,
            EndMarker};
}

std::optional<TCronTaskBlock> ParseCronBlock(const QStringList& lines)
{
    if (lines.size() < 3 || lines.first() != BeginMarker || lines.last() != EndMarker)
        return std::nullopt;
    TNameValueList fields;
    QStringList cronLines;
    for (const QString& line : lines.mid(1, lines.size() - 2)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A field line starts with "# " and has at least one key character before its first "=";
        // any other line inside the markers counts as a cron line.
        if (line.startsWith(FieldPrefix) && equals > FieldPrefix.size())
            fields.SetValue(line.mid(FieldPrefix.size(), equals - FieldPrefix.size()), Decode(line.mid(equals + 1)));
        else
            cronLines << line;
    }
    const auto kind = KindFromName(fields.Value(QStringLiteral("Trigger")));
    // A whole block has exactly one cron line, a name and a known trigger kind.
    if (cronLines.size() != 1 || fields.Value(QStringLiteral("Name")).isEmpty() || !kind)
        return std::nullopt;

    TCronTaskBlock block;
    block.CronLine = cronLines.first();
    block.RunRecord = fields.Value(QStringLiteral("RunRecord"));
    TScheduledTask& task = block.Task;
    task.Name = fields.Value(QStringLiteral("Name"));
    task.ApplicationName = fields.Value(QStringLiteral("Application"));
    task.Parameters = fields.Value(QStringLiteral("Parameters"));
    task.WorkingDirectory = fields.Value(QStringLiteral("WorkingDirectory"));
    task.Comment = fields.Value(QStringLiteral("Comment"));
    task.Creator = fields.Value(QStringLiteral("Creator"));
    TTaskTrigger& trigger = task.Trigger;
    trigger.Kind = *kind;
    trigger.BeginDate = QDate::fromString(fields.Value(QStringLiteral("BeginDate")), DateFormat);
    trigger.StartTime = QTime::fromString(fields.Value(QStringLiteral("StartTime")), TimeFormat);
    // A missing or unreadable number reads as 0, and a missing date or time as invalid.
    trigger.Interval = fields.Value(QStringLiteral("Interval")).toInt();
    trigger.WeekDays = fields.Value(QStringLiteral("WeekDays")).toInt();
    trigger.MonthDays = fields.Value(QStringLiteral("MonthDays")).toInt();
    trigger.Months = fields.Value(QStringLiteral("Months")).toInt();
    trigger.Week = fields.Value(QStringLiteral("Week")).toInt();
    return block;
}

TCrontab::TCrontab(const QString& text)
{
    // Split at line feeds only, so that any other character of a foreign
    // line, a carriage return too, is written back as it was.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text ending in a line feed leaves one empty last piece, which is dropped; empty text gives
    // no lines at all.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] == BeginMarker) {
            const qsizetype end = lines.indexOf(EndMarker, i + 1);
            const qsizetype nextBegin = lines.indexOf(BeginMarker, i + 1);
            // A block is taken only when an end marker follows before any later begin marker.
            // Otherwise, or when parsing fails, the begin line stays a foreign line and the scan
            // goes on with the next line, so in "begin, x, begin, y, end" the second begin still
            // opens a block.
            if (end > i && (nextBegin < 0 || nextBegin > end)) {
                if (auto block = ParseCronBlock(lines.mid(i, end - i + 1))) {
                    FItems.append({QString(), std::move(block)});
                    i = end;
                    continue;
                }
            }
        }
        FItems.append({lines[i], std::nullopt});
    }
}

QList<TCronTaskBlock> TCrontab::Blocks() const
{
    QList<TCronTaskBlock> blocks;
    for (const TItem& item : FItems)
        if (item.Block)
            blocks.append(*item.Block);
    return blocks;
}

std::optional<TCronTaskBlock> TCrontab::Find(const QString& name) const
{
    for (const TItem& item : FItems)
        if (item.Block && item.Block->Task.Name == name)
            return item.Block;
    return std::nullopt;
}

void TCrontab::Put(const TCronTaskBlock& block)
{
    for (TItem& item : FItems) {
        if (item.Block && item.Block->Task.Name == block.Task.Name) {
            // Only the first block of that name is replaced, in its place.
            item.Block = block;
            return;
        }
    }
    FItems.append({QString(), block});
}

bool TCrontab::Remove(const QString& name)
{
    const qsizetype before = FItems.size();
    // Every block of that name is removed, duplicates too.
    FItems.removeIf([&](const TItem& item) { return item.Block && item.Block->Task.Name == name; });
    return FItems.size() != before;
}

QString TCrontab::Text() const
{
    QStringList lines;
    for (const TItem& item : FItems) {
        if (item.Block)
            lines << item.Block->Lines();
        else
            lines << item.ForeignLine;
    }
    // Each line, the last too, gets a line feed; no items give empty text.
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace quillmar

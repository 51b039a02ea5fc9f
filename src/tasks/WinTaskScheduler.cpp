/*
 * Drives schtasks.exe: each operation is a blocking RunSchtasks call, which throws ETaskError on a
 * timeout, a crash or a non-zero exit. Tasks parses the verbose CSV listing line by line with
 * CsvFields and keeps only the first line of each task. SaveTask writes the XML definition into a
 * temporary folder as UTF-16 and passes its path to /Create. DeleteTask turns any failure into
 * false, while RunNow lets the error reach its caller.
 */
#include "tasks/WinTaskScheduler.h"

#include "tasks/TaskXml.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace quillmar {

namespace {

const QString Schtasks = QStringLiteral("schtasks.exe");
// One minute for each schtasks call.
constexpr int SchtasksTimeoutMs = 60000;

// Runs schtasks.exe; its output, or ETaskError with its message.
QString RunSchtasks(const QStringList& arguments)
{
    QProcess process;
    process.start(Schtasks, arguments);
    // A process that fails to start, runs past the timeout or crashes is reported with QProcess's
    // error text; output is read only after a normal finish.
    if (!process.waitForFinished(SchtasksTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        throw ETaskError(QStringLiteral("schtasks failed: ") + process.errorString());
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    // A non-zero exit code is reported with schtasks' own message from standard error, trimmed.
    if (process.exitCode() != 0)
        throw ETaskError(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return output;
}

// One line of the CSV listing: quoted fields, "" for a quote.
QStringList CsvFields(const QString& line)
{
    // A quote toggles quoting, a doubled quote inside quotes adds one quote, and a comma splits
    // fields only outside quotes, so the line "a ""b""",c gives a "b" and c. The last field is
    // always appended, so an empty line yields one empty field.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            field += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// Times are listed in the locale's short notation; "N/A" and "Never" are
// none.
QDateTime ListedTime(const QString& text)
{
    // Any text that the system locale's short format cannot parse gives an invalid QDateTime.
    return QLocale::system().toDateTime(text, QLocale::ShortFormat);
}

int ListedStatus(const QString& text)
{
    // Only these exact English words are recognised; any other text gives task_status::Unknown.
    if (text == QLatin1String("Running"))
        return task_status::Running;
    if (text == QLatin1String("Disabled"))
        return task_status::Disabled;
    if (text == QLatin1String("Ready"))
        return task_status::Ready;
    return task_status::Unknown;
}

}  // namespace

QList<TScheduledTask> TWinTaskScheduler::Tasks()
{
    // Columns of "/FO CSV /V": 1 name, 2 next run, 3 status, 5 last run,
    // 7 author, 8 command line, 9 start in, 10 comment, 14 run as,
    // 18 schedule type.
    QList<TScheduledTask> tasks;
    for (const QString& line : RunSchtasks({QStringLiteral("/Query"), QStringLiteral("/FO"), QStringLiteral("CSV"),
                                            QStringLiteral("/V"), QStringLiteral("/NH")})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = CsvFields(line.trimmed());
        // Index 18 is the highest field read, so any line with fewer than 19 fields is skipped.
        if (fields.size() < 19)
            continue;
        // A leading backslash is dropped, so \Backup becomes Backup.
        const QString name = fields[1].startsWith(QLatin1Char('\\')) ? fields[1].mid(1) : fields[1];
        // Only a line that directly follows one with the same name is skipped, so the task's
        // fields come from its first line.
        if (!tasks.isEmpty() && tasks.last().Name == name)
            continue;  // a further trigger of the same task
        TScheduledTask task;
        task.Name = name;
        task.NextRunTime = ListedTime(fields[2]);
        task.Status = ListedStatus(fields[3]);
        task.LastRunTime = ListedTime(fields[5]);
        task.Creator = fields[7];
        task.ApplicationName = fields[8];
        task.WorkingDirectory = fields[9];
        task.Comment = fields[10];
        task.AccountName = fields[14];
        // The schedule stays as text, and Trigger keeps its default value.
        task.TriggerText = fields[18];
        tasks.append(task);
    }
    return tasks;
}

QString TWinTaskScheduler::CheckTrigger(const TTaskTrigger& trigger) const
{
    // Returns an empty message for every trigger without examining it.
    Q_UNUSED(trigger);
    return {};
}

void TWinTaskScheduler::SaveTask(const TScheduledTask& task)
{
    // The folder and the file in it are removed when this function returns, which is after
    // schtasks has read the definition.
    QTemporaryDir folder;
    const QString definition = folder.filePath(QStringLiteral("task.xml"));
    QFile file(definition);
    // Little-endian UTF-16 with a byte-order mark, matching the encoding that the XML declares.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(TaskDefinitionXml(task));
    // A failed open or a short write throws before schtasks is run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw ETaskError(file.errorString());
    // Closed so the bytes are flushed before schtasks opens the file.
    file.close();
    // /F replaces any existing task of the same name.
    QStringList arguments{QStringLiteral("/Create"), QStringLiteral("/F"), QStringLiteral("/TN"), task.Name,
                          QStringLiteral("/XML"), definition};
    // /RU is passed only when an account is set, and /RP only when there is both an account and a
    // password.
    if (!task.AccountName.isEmpty()) {
        arguments << QStringLiteral("/RU") << task.AccountName;
        if (!AccountPassword.isEmpty())
            arguments << QStringLiteral("/RP") << AccountPassword;
    }
    RunSchtasks(arguments);
}

bool TWinTaskScheduler::DeleteTask(const QString& name)
{
    try {
        // Every failure becomes false, and its message is dropped.
        RunSchtasks({QStringLiteral("/Delete"), QStringLiteral("/F"), QStringLiteral("/TN"), name});
        return true;
    } catch (const ETaskError&) {
        return false;
    }
}

void TWinTaskScheduler::RunNow(const QString& name)
{
    // Failures reach the caller as ETaskError.
    RunSchtasks({QStringLiteral("/Run"), QStringLiteral("/TN"), name});
}

}  // namespace quillmar

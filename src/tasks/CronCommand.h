#pragma once

#include <QDateTime>
#include <QString>

namespace quillmar {

struct TScheduledTask;

// The shell command of a task: when the guard lets it through, it writes
// the start to the run record, runs the program with its parameters in its
// working folder, and writes the start and the exit code to the record.
// Every path and parameter is a single-quoted shell word. Raises ETaskError
// for a path or parameter with a line break, which no crontab line holds.
QString TaskShellCommand(const TScheduledTask& task, const QString& runRecordFile, const QString& guard);

// The command as the command part of a crontab line: cron turns a bare "%"
// into a line break, "\%" into "%".
QString CronEscape(const QString& command);

// What a run record says: when the last run started, and whether it ended.
struct TRunRecord {
    QDateTime LastRunTime;  // invalid: never ran
    bool Running = false;
    int ExitCode = -1;
};

TRunRecord ReadRunRecord(const QString& fileName);

}  // namespace quillmar

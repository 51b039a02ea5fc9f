#pragma once

#include "app/CommandLine.h"
#include "engine/RunOutcome.h"
#include "foundation/ConsoleLogAppender.h"
#include "foundation/LogAppender.h"

#include <memory>

namespace quillmar {

class TLogger;
class TSessionObjectFactory;

// The unattended runner: opens the run log named by "logfile" on the
// "cmdline" logger and runs Process, logging whatever escapes it.
class TCmdLineProcessor {
public:
    TCmdLineProcessor(QStringList params, TSessionObjectFactory& sessionObjectFactory);
    virtual ~TCmdLineProcessor();

    TCmdLineProcessor(const TCmdLineProcessor&) = delete;
    TCmdLineProcessor& operator=(const TCmdLineProcessor&) = delete;

    // Runs the command line. The run log records what happened; the result
    // is the exit code of the run. Raises EInOutError when the run log
    // cannot be opened.
    TRunOutcome Execute();

    const TCommandLineParams& Params() const { return FParams; }
    const QString& LogFile() const { return FLogFile; }

protected:
    // False when there was nothing to do.
    virtual bool Process();
    // Raises when the run must not write its log to LogFile(); runs before
    // anything is logged. Accepts any log file in the base.
    virtual void CheckLogFileUse() {}

    TLogger& Logger() const { return *FLogger; }
    TSessionObjectFactory& SessionObjectFactory() const { return FSessionObjectFactory; }

    // Logs at level Error and marks the run failed.
    void LogError(const QString& text);
    void RecordOutcome(TRunOutcome outcome) { FOutcome = Worse(FOutcome, outcome); }

private:
    TCommandLineParams FParams;
    QString FLogFile;
    std::unique_ptr<TFileLogAppender> FRunLogAppender;
    TConsoleLogAppender FConsoleAppender;
    TLogger* FLogger = nullptr;
    TSessionObjectFactory& FSessionObjectFactory;
    TRunOutcome FOutcome = TRunOutcome::Success;
};

}  // namespace quillmar

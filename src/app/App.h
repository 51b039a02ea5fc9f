#pragma once

#include "engine/RunOutcome.h"
#include "foundation/LogAppender.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace quillmar {

// The one application object. Any command-line parameter makes the run
// unattended; without parameters the main window runs.
class TApp {
public:
    virtual ~TApp();

    TApp(const TApp&) = delete;
    TApp& operator=(const TApp&) = delete;

    // Raises "TApp not create." when there is no instance.
    static TApp& Instance();
    static bool HasInstance();
    // True only while the main window runs.
    static bool IsWindowMode();
    // Ends the program's use of the application object.
    static void FreeInstance();

    bool HasCommandLine() const { return !FArguments.isEmpty(); }
    // Returns the process exit code.
    virtual int Run();
    virtual TRunOutcome RunCommandLine();
    // Window mode: runs the installed window runner, or says that this
    // build has no desktop program.
    int RunWindow();
    virtual QString GetSystemInfo() const;

    // The desktop program plugs in here; the core never links the windows.
    using TWindowRunner = std::function<int(TApp&)>;
    void SetWindowRunner(TWindowRunner runner) { FWindowRunner = std::move(runner); }

    const QString& Name() const { return FName; }
    bool WindowMode() const { return FWindowMode; }
    const QStringList& Arguments() const { return FArguments; }
    // The error memory log of window mode, or nothing in unattended runs.
    TMemoryLogAppender* ErrorMemoryLog() const { return FErrorMemoryLog.get(); }

protected:
    // arguments: the command-line parameters, program path excluded.
    TApp(QString executablePath, QStringList arguments);

    // Makes the object the instance; a second instance is refused with a
    // silent abort and the existing one is left alone.
    static TApp& RegisterInstance(std::unique_ptr<TApp> app);

private:
    // Logs an error that escaped the unattended run and prints it on
    // standard error.
    static void ReportUnattendedFailure(const QString& message);
    void OpenErrorLogs();
    void CloseErrorLogs();

    QString FName;
    QStringList FArguments;
    bool FWindowMode = false;
    TWindowRunner FWindowRunner;
    std::unique_ptr<TFileLogAppender> FErrorLogAppender;
    std::unique_ptr<TMemoryLogAppender> FErrorMemoryLog;
};

// The program name of an executable: its file name with the first ".exe"
// (exact case) removed.
QString AppNameFromExecutable(const QString& executablePath);

}  // namespace quillmar

/*
 * Holds the process-wide application object and drives its run. InstanceSlot keeps the single
 * registered TApp: RegisterInstance fills it once, Instance reads it and FreeInstance empties it
 * and clears the global window-mode flag. Run reads the configuration and then takes one of two
 * paths: with arguments it runs RunCommandLine and turns any exception that escapes into a failure
 * exit code; without arguments it marks window mode, opens the error logs, runs the window and
 * closes the logs again.
 */
#include "app/App.h"

#include "app/Usage.h"

#include "foundation/AppFolders.h"
#include "foundation/Config.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/RunMode.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <cstdio>

namespace quillmar {

namespace {

std::unique_ptr<TApp>& InstanceSlot()
{
    // A function-local static exists from first use, whatever the order of static initialisation.
    static std::unique_ptr<TApp> instance;
    return instance;
}

}  // namespace

QString AppNameFromExecutable(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // Only the first exact-case ".exe" goes: "tool.exe" gives "tool", "a.exe.bak" gives "a.bak",
    // "TOOL.EXE" stays as it is.
    const qsizetype ext = name.indexOf(QStringLiteral(".exe"), 0, Qt::CaseSensitive);
    if (ext >= 0)
        name.remove(ext, 4);
    return name;
}

TApp::TApp(QString executablePath, QStringList arguments)
    : FName(AppNameFromExecutable(executablePath)), FArguments(std::move(arguments))
{
}

TApp::~TApp() = default;

TApp& TApp::Instance()
{
    if (!InstanceSlot())
        throw Exception(QStringLiteral("TApp not create."));
    return *InstanceSlot();
}

bool TApp::HasInstance()
{
    return InstanceSlot() != nullptr;
}

bool TApp::IsWindowMode()
{
    return IsWindowModeRun();
}

void TApp::FreeInstance()
{
    InstanceSlot().reset();
    // After freeing, IsWindowMode reports false.
    SetWindowModeRun(false);
}

TApp& TApp::RegisterInstance(std::unique_ptr<TApp> app)
{
    // The refused object is destroyed with the `app` parameter when the exception leaves.
    if (InstanceSlot())
        throw EAbort();
    InstanceSlot() = std::move(app);
    return *InstanceSlot();
}

void TApp::ReportUnattendedFailure(const QString& message)
{
    TLog::Global().Debug(message);
    // What escapes the runner could not reach the run log (a log file that
    // cannot be opened or written): standard error is the one place left.
    std::fprintf(stderr, "quillmar: %s\n", message.toLocal8Bit().constData());
}

int TApp::Run()
{
    TLog::Global().Debug(QStringLiteral("Start ") + FName);
    // Read before either branch, so both modes see the settings.
    TConfig::ReadConfig(TConfig::ConfigFileLocation());
    if (HasCommandLine()) {
        try {
            // The outcome's numeric value is the process exit code.
            return static_cast<int>(RunCommandLine());
        } catch (const Exception& e) {
            ReportUnattendedFailure(e.Message());
        } catch (const std::exception& e) {
            ReportUnattendedFailure(QString::fromUtf8(e.what()));
        }
        return static_cast<int>(TRunOutcome::Failure);
    }

    // Both flags are set before the logs open, so everything run from the window sees window mode.
    FWindowMode = true;
    SetWindowModeRun(true);
    OpenErrorLogs();
    const int exitCode = RunWindow();
    CloseErrorLogs();
    return exitCode;
}

int TApp::RunWindow()
{
    if (FWindowRunner)
        return FWindowRunner(*this);
    // A build without the desktop program says how to run an import
    // unattended instead.
    std::fputs(UsageText().toLocal8Bit().constData(), stdout);
    return static_cast<int>(TRunOutcome::Failure);
}

TRunOutcome TApp::RunCommandLine()
{
    // The base application runs nothing and fails.
    return TRunOutcome::Failure;
}

void TApp::OpenErrorLogs()
{
    // The same data folder as config.ini and the program's other files,
    // whatever the executable is called.
    const QString folder = DataFolder();
    // The folder is joined without a separator, so DataFolder must end with one.
    FErrorLogAppender = std::make_unique<TFileLogAppender>(folder + QStringLiteral("exception.log"));
    // Both appenders take errors only; the memory one is what ErrorMemoryLog hands to window code.
    FErrorLogAppender->SetLevel(TLogLevel::Error);
    TLog::Global().AddAppender(*FErrorLogAppender);

    FErrorMemoryLog = std::make_unique<TMemoryLogAppender>();
    FErrorMemoryLog->SetLevel(TLogLevel::Error);
    FErrorMemoryLog->SetMaxSize(1024);
    TLog::Global().AddAppender(*FErrorMemoryLog);
}

void TApp::CloseErrorLogs()
{
    // The appenders are taken off the global log before they are destroyed, so it never keeps a
    // pointer to a freed one.
    TLog::Global().RemoveAppender(*FErrorLogAppender);
    TLog::Global().RemoveAppender(*FErrorMemoryLog);
    FErrorLogAppender.reset();
    FErrorMemoryLog.reset();
}

QString TApp::GetSystemInfo() const
{
    const QLocale locale = QLocale::system();
    // Lines joined by CRLF; the decimal separator is the system locale's, for example "," under
    // German settings.
    return QSysInfo::prettyProductName() + QStringLiteral("\r\nSystem Language: ")
           + QLocale::languageToString(locale.language()) + QStringLiteral("\r\nSystem Decimal Separator: ")
           + locale.decimalPoint();
}

}  // namespace quillmar

#include "app/App.h"

#include "foundation/AppFolders.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/RunMode.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

namespace quillmar {

namespace {

std::unique_ptr<TApp>& InstanceSlot()
{
    static std::unique_ptr<TApp> instance;
    return instance;
}

}  // namespace

QString AppNameFromExecutable(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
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
    SetWindowModeRun(false);
}

TApp& TApp::RegisterInstance(std::unique_ptr<TApp> app)
{
    if (InstanceSlot())
        throw EAbort();
    InstanceSlot() = std::move(app);
    return *InstanceSlot();
}

int TApp::Run()
{
    TLog::Global().Debug(QStringLiteral("Start ") + FName);
    if (HasCommandLine()) {
        try {
            return static_cast<int>(RunCommandLine());
        } catch (const Exception& e) {
            TLog::Global().Debug(e.Message());
        } catch (const std::exception& e) {
            TLog::Global().Debug(QString::fromUtf8(e.what()));
        }
        return static_cast<int>(TRunOutcome::Failure);
    }

    FWindowMode = true;
    SetWindowModeRun(true);
    OpenErrorLogs();
    const int exitCode = RunWindow();
    CloseErrorLogs();
    return exitCode;
}

TRunOutcome TApp::RunCommandLine()
{
    return TRunOutcome::Failure;
}

void TApp::OpenErrorLogs()
{
    const QString folder = ForceAppDataSubFolder(FName);
    FErrorLogAppender = std::make_unique<TFileLogAppender>(folder + QStringLiteral("exception.log"));
    FErrorLogAppender->SetLevel(TLogLevel::Error);
    TLog::Global().AddAppender(*FErrorLogAppender);

    FErrorMemoryLog = std::make_unique<TMemoryLogAppender>();
    FErrorMemoryLog->SetLevel(TLogLevel::Error);
    FErrorMemoryLog->SetMaxSize(1024);
    TLog::Global().AddAppender(*FErrorMemoryLog);
}

void TApp::CloseErrorLogs()
{
    TLog::Global().RemoveAppender(*FErrorLogAppender);
    TLog::Global().RemoveAppender(*FErrorMemoryLog);
    FErrorLogAppender.reset();
    FErrorMemoryLog.reset();
}

QString TApp::GetSystemInfo() const
{
    const QLocale locale = QLocale::system();
    return QSysInfo::prettyProductName() + QStringLiteral("\r\nSystem Language: ")
           + QLocale::languageToString(locale.language()) + QStringLiteral("\r\nSystem Decimal Separator: ")
           + locale.decimalPoint();
}

}  // namespace quillmar

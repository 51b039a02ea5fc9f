/*
 * Runs a convert session from the execute page. Construction collects connection checks for the
 * application's source and target logons. Execute runs those checks, prepares the outputer, runs
 * the executor off the window thread, waits for it, and offers an error report. Stop sets a flag,
 * stops the executor and switches the application display name until the next Execute restores it.
 * The N-item variant adds a batch outputer chosen by the package type and wraps it in a queued
 * outputer, so the worker's calls reach the widgets on the window thread.
 */
#include "ui/run/ExecuteControllers.h"

#include "app/App.h"
#include "app/DBConvertApp.h"
#include "connection/DBObjectFactory.h"
#include "foundation/Logger.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/ErrorReportDlg.h"
#include "ui/OffThread.h"
#include "ui/run/BatchOutputers.h"
#include "ui/run/ProgressConvertOutputer.h"
#include "ui/run/RunPackages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace quillmar::ui {

TConnectionCheck LogonCheck(TDBLogon& logon)
{
    // The check captures the logon by reference, so the logon must outlive the check.
    return {logon.GetDescription(), [&logon] { return logon.CheckConnection(); }};
}

std::vector<TConnectionCheck> ApplicationConnectionChecks()
{
    std::vector<TConnectionCheck> checks;
    // Without an application instance, or with one that is not a TDBConvertApp, there are no
    // checks and CheckConnections always passes.
    if (!TApp::HasInstance())
        return checks;
    const auto* app = dynamic_cast<const TDBConvertApp*>(&TApp::Instance());
    if (!app)
        return checks;
    // The source is checked only while connected. The target is checked whenever it is a different
    // factory from the source, connected or not.
    if (TDBObjectFactory* source = app->SourceDbFactory(); source && source->Logon().IsConnected())
        checks.push_back(LogonCheck(source->Logon()));
    if (TDBObjectFactory* target = app->TargetDbFactory(); target && target != app->SourceDbFactory())
        checks.push_back(LogonCheck(target->Logon()));
    return checks;
}

// Without an application instance FErrors is null, and Execute then offers no error report.
TConvertSessionExecuteController::TConvertSessionExecuteController()
    : FChecks(ApplicationConnectionChecks()), FErrors(TApp::HasInstance() ? TApp::Instance().ErrorMemoryLog() : nullptr)
{}

TConvertSessionExecuteController::~TConvertSessionExecuteController() = default;

void TConvertSessionExecuteController::SetSession(TConvertSession& session)
{
    FSession = &session;
    FExecutor.SetSession(session);
}

void TConvertSessionExecuteController::InitUI()
{
    TOutputUIPackage& output = PackageAs<TConvertExecuteUIPackage>().Output();
    FOutputer = std::make_unique<TProgressConvertOutputer>(*output.pbConvert, *output.lblMessage, *output.lblPercent,
                                                           *output.lblNotify, *output.memOutput);
    FExecutor.SetOutputer(*FOutputer);
}

bool TConvertSessionExecuteController::CheckConnections()
{
    // The first failing check ends the loop with a warning; the checks after it are not run.
    for (const TConnectionCheck& check : FChecks) {
        if (check.Check())
            continue;
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Quillmar"),
                             QStringLiteral("The connection to ") + check.Description
                                 + QStringLiteral(" is lost and could not be opened again: nothing was imported. "
                                                  "Please log on again."));
        return false;
    }
    return true;
}

bool TConvertSessionExecuteController::Execute()
{
    // A new run is not the stopped one any more.
    if (!FDisplayName.isNull()) {
        QGuiApplication::setApplicationDisplayName(FDisplayName);
        FDisplayName = QString();
    }
    if (!CheckConnections())
        return false;
    FOutputer->SetLogFile(FSession->MiscOptions().LogFile);
    FOutputer->Clear();
    FOutputer->Monitor().Message(QStringLiteral("Converting..."));
    const bool result = RunOffWindowThread();
    FOutputer->RunEnded();
    if (FErrors)
        OfferErrorReport(QStringLiteral("Convert Has Exception."), *FErrors);
    return result;
}

bool TConvertSessionExecuteController::RunOffWindowThread()
{
    // FMakeWayForRun may supply a thread pool; when it is unset, the null pool is passed to
    // RunOffThread.
    QThreadPool* thread = FMakeWayForRun ? FMakeWayForRun() : nullptr;
    bool result = true;
    // Both flags are reset before the worker starts. FRunning is true only while RunOffThread has
    // not returned.
    FStopRequested = false;
    FRunning = true;
    // Input is handled: Stop must reach the run.
    const QString error = RunOffThread(
        [this, &result] {
            // If Stop came before the worker started, the executor is not run and the result stays
            // true.
            if (!FStopRequested)
                result = FExecutor.Execute();
        },
        TUserInput::Handled, thread);
    FRunning = false;
    // A non-empty string is an error escaping the worker; it is logged and turns the result false.
    if (!error.isEmpty()) {
        // Execute reports its own failures; this is one it could not.
        TLog::Global().Error(QStringLiteral("In TConvertSessionExecuteController.Execute, ") + error);
        result = false;
    }
    // What the run handed to the window last is shown before the page turns idle.
    QCoreApplication::sendPostedEvents();
    return result;
}

void TConvertSessionExecuteController::Stop()
{
    // The flag is set before the executor is stopped, so a run that has not started yet is
    // skipped.
    FStopRequested = true;
    FExecutor.Stop();
    // Only the first Stop since the last restore saves the display name, so a repeated Stop never
    // saves the stopped title as the name to restore.
    if (FDisplayName.isNull())
        FDisplayName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QLatin1String(StoppedTitle));
}

TNItemConvertSessionExecuteController::TNItemConvertSessionExecuteController() = default;
TNItemConvertSessionExecuteController::~TNItemConvertSessionExecuteController() = default;

void TNItemConvertSessionExecuteController::InitUI()
{
    TConvertSessionExecuteController::InitUI();
    TPartUIPackage* batch = PackageAs<TNItemConvertExecuteUIPackage>().BatchOutput();
    // A grid package gets a grid outputer. Any other package must be a progress package, which
    // VerifiedCast enforces, and it counts in the session's item word.
    if (auto* grid = dynamic_cast<TGridBatchOutputUIPackage*>(batch))
        FBatchOutputer = std::make_unique<TGridBatchOutputer>(*grid->grdTables);
    else
        FBatchOutputer = std::make_unique<TProgressBatchOutputer>(
            VerifiedCast<TProgressBatchOutputUIPackage>(*batch),
            TConvertSessionObjectFactory::GetItemWord(Session().ConvertTypeOptions().SourceType));
    // The executor gets the queued wrapper, never the direct outputer; both are owned here and
    // live as long as this controller.
    FQueuedOutputer = std::make_unique<TQueuedBatchOutputer>(*FBatchOutputer);
    Executor().SetBatchOutputer(FQueuedOutputer.get());
}

}  // namespace quillmar::ui

/*
 * Builds and drives a multi-page conversion wizard. Build asks the subclass for its source and
 * extra pages, adds the shared destination, summary and run pages, and wires their callbacks. It
 * then creates the package set, binds it to the pages, and creates the session and the view
 * configuration that joins them. Next on the destination page saves and shows the summary, and
 * Next on the summary saves everything and runs the session. Back shows the previous page in
 * FPages order, and closing any page closes the rest and ends the modal loop.
 */
#include "ui/wizard/ConvertWizard.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "ui/MainActions.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/SummaryDlg.h"
#include "ui/wizard/UIClassRegistry.h"
#include "ui/wizard/WizardPageFactory.h"

#include <QEventLoop>
#include <QMessageBox>

namespace quillmar::ui {

TConvertWizard::TConvertWizard(std::unique_ptr<TConvertTypeOptions> options, TWizardServices services)
    : FOptions(std::move(options)), FServices(services)
{
}

TConvertWizard::~TConvertWizard()
{
    // Pages closing on their way out must not call back into a wizard
    // that is half gone.
    for (const auto& page : FPages)
        page->OnPageClose = nullptr;
}

void TConvertWizard::Build()
{
    RegisterWizardClasses();
    CreateSourcePages();
    // N-to-N sessions choose their destinations on the factory's "DestSet" page kind; all others
    // use "Dest".
    const QString destPage = FOptions->IsNToN() ? QStringLiteral("DestSet") : QStringLiteral("Dest");
    FDestPage = &AddPage(CreateWizardDialog(FServices.Factory, FOptions->DestType, destPage));
    CreateExtraPages();
    // The reference dynamic_cast throws std::bad_cast if the factory's "Summary" dialog is not a
    // TSummaryDlg, so Build fails instead of keeping a wrong pointer.
    FSummaryPage = &dynamic_cast<TSummaryDlg&>(
        AddPage(CreateWizardDialog(FServices.Factory, FOptions->DestType, QStringLiteral("Summary"))));
    FConvertPage = &dynamic_cast<TConvertDlg&>(
        AddPage(CreateWizardDialog(FServices.Factory, FOptions->SourceType, QStringLiteral("Convert"))));
    WireEvents();
    // The package set comes after every page exists, because the binding steps that follow attach
    // its packages to those pages.
    FUIPackage = std::make_unique<TConvertUIPackage>(*FOptions, FServices.Factory);
    BeforeBind();
    BindPackages();
    BindDestinationPackages();
    BindRunPages();
    FSession = FServices.Factory.NewSession(*FOptions);
    PrepareSession();
    // The configuration needs the session and the package set, so it is made only after both
    // exist.
    FConfiguration = std::make_unique<TConvertSessionViewConfiguration>(*FSession, *FUIPackage, FServices.Factory,
                                                                        FServices.SessionManager, FServices.Target);
    FillSteps(FSteps);
    // Every page gets the same step list plus its own index, so FillSteps must give one entry per
    // page in FPages order; for example, the third page added receives index 2.
    for (size_t i = 0; i < FPages.size(); ++i)
        FPages[i]->SetSteps(FSteps, static_cast<int>(i));
    FPages.front()->HideBack();
}

void TConvertWizard::WireEvents()
{
    FDestPage->OnNext = [this](TWizardDlg& page) { DestinationNext(page); };
    FSummaryPage->OnNext = [this](TWizardDlg& page) { RunFromSummary(page); };
    for (const auto& page : FPages) {
        page->OnBack = [this](TWizardDlg& from) { GoBack(from); };
        page->OnPageClose = [this](TWizardDlg& closed) { CloseAll(closed); };
    }
    // These handlers read FConfiguration when they fire, not when they are wired, so they rely on
    // Build having reached the configuration step first.
    FConvertPage->OnSaveSession = [this] { FConfiguration->SaveSession(FConvertPage); };
    FConvertPage->OnStop = [this] { FConfiguration->Stop(); };
    FConvertPage->OnView = [this] { FConfiguration->ViewResult(FConvertPage); };
    FConvertPage->OnCloseQuery = [this] { return FConfiguration->CloseQuery(FConvertPage); };
}

void TConvertWizard::BindDestinationPackages()
{
    FUIPackage->Package(TPackageRole::DestSet).BindToForm(*FDestPage);
    FUIPackage->Package(TPackageRole::FieldMap).BindToForm(*FDestPage);
}

TWizardDlg& TConvertWizard::AddPage(std::unique_ptr<TWizardDlg> page)
{
    // ApplicationModal blocks input to the application's other windows while this page is shown.
    page->setWindowModality(Qt::ApplicationModal);
    FPages.push_back(std::move(page));
    return *FPages.back();
}

void TConvertWizard::Start()
{
    FEnded = false;
    FPages.front()->show();
}

void TConvertWizard::ShowModalWizard()
{
    ShowModal(*FPages.front());
}

void TConvertWizard::ShowModal(TWizardDlg& page)
{
    FEnded = false;
    page.show();
    page.raise();
    // The local loop runs until CloseAll quits it through FModalLoop; the pointer is cleared once
    // exec returns.
    QEventLoop loop;
    FModalLoop = &loop;
    loop.exec();
    FModalLoop = nullptr;
}

void TConvertWizard::OpenSession(const QString& fileName)
{
    TLog::Global().Debug(QStringLiteral("Load session file: ") + fileName);
    FConfiguration->LoadSession(fileName);
    ShowLoadedSession();
}

void TConvertWizard::ShowLoadedSession()
{
    FSummaryPage->ShowSummary(*FSession);
    ShowModal(*FSummaryPage);
}

void TConvertWizard::ShowPage(TWizardDlg& show, TWizardDlg& hide)
{
    show.show();
    show.raise();
    show.activateWindow();
    hide.hide();
}

void TConvertWizard::GoBack(TWizardDlg& page)
{
    // The search starts at index 1 because the first page has no predecessor; a page not found in
    // FPages is ignored.
    for (size_t i = 1; i < FPages.size(); ++i)
        if (FPages[i].get() == &page) {
            ShowPage(*FPages[i - 1], page);
            return;
        }
}

void TConvertWizard::CloseAll(TWizardDlg& page)
{
    // If rejecting a page raises its own OnPageClose, the nested call returns here at once instead
    // of closing the pages again.
    if (FClosing)
        return;
    FClosing = true;
    for (const auto& other : FPages)
        if (other.get() != &page)
            other->reject();
    FClosing = false;
    FEnded = true;
    if (FModalLoop)
        FModalLoop->quit();
}

void TConvertWizard::DestinationNext(TWizardDlg& page)
{
    TDataConvertController& destinations = FConfiguration->Controller(TPackageRole::DestSet);
    TDataConvertController& fieldMap = FConfiguration->Controller(TPackageRole::FieldMap);
    // Both parts are validated before either is saved, so a failed check leaves the session
    // untouched.
    if (!destinations.Validate() || !fieldMap.Validate())
        return;
    try {
        // A save failure keeps the user on the destination page with the message, and the summary
        // is not shown.
        destinations.SaveAndNotify();
        fieldMap.SaveAndNotify();
    } catch (const std::exception& e) {
        QMessageBox::warning(&page, page.windowTitle(), ExceptionMessage(e));
        return;
    }
    FSummaryPage->ShowSummary(*FSession);
    ShowPage(*FSummaryPage, page);
}

// The same in both wizards: the summary page's parts, and the run page's.
void TConvertWizard::BindRunPages()
{
    for (const TPackageRole role : {TPackageRole::RowsSelect, TPackageRole::Misc, TPackageRole::Preview})
        FUIPackage->Package(role).BindToForm(*FSummaryPage);
    FUIPackage->Package(TPackageRole::Execute).BindToForm(*FConvertPage);
}

void TConvertWizard::RunFromSummary(TWizardDlg& page)
{
    // The summary page's own checks (the log file) come before anything is
    // written, while the user can still correct them there.
    for (const TPackageRole role : {TPackageRole::RowsSelect, TPackageRole::Misc})
        if (!FConfiguration->Controller(role).Validate())
            return;
    // The run page is shown before Run, so that its warnings and running state appear on a visible
    // page.
    ShowPage(*FConvertPage, page);
    Run();
}

void TConvertWizard::Run()
{
    try {
        // If saving fails, the run page shows a warning and never enters the running state.
        FConfiguration->SaveAll();
    } catch (const std::exception& e) {
        QMessageBox::warning(FConvertPage, FConvertPage->windowTitle(), ExceptionMessage(e));
        return;
    }
    FConvertPage->SetRunning();
    // The run reports its own failures on the page; the page turns idle
    // whatever happened.
    try {
        // Errors escaping Execute are only logged; SetIdle below still runs.
        FConfiguration->Execute();
    } catch (const std::exception& e) {
        TLog::Global().Error(QStringLiteral("TConvertWizard.Run, ") + ExceptionMessage(e));
    }
    FConvertPage->SetIdle();
}

}  // namespace quillmar::ui

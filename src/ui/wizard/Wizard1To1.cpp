/*
 * Runs the one-file wizard, which puts a URL page before the source page when the store type is
 * "Url". Next on the URL page checks and downloads, shows the source page, gives the downloaded
 * file to the item source controller, and stores the URL as the item's "Url" parameter. Next on
 * the source page validates the source set before moving on to the destination page. A loaded
 * session with a URL page reopens at that page, filled with the saved URL and data file.
 */
#include "ui/wizard/Wizard1To1.h"

#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "session/SourceSetOptions.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/OpenUrlDlg.h"
#include "ui/wizard/SourceController.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/WizardPageFactory.h"

namespace quillmar::ui {

T1To1Wizard::T1To1Wizard(std::unique_ptr<TConvertTypeOptions> options, TWizardServices services)
    : TConvertWizard(std::move(options), services)
{
}

bool T1To1Wizard::FromUrl() const
{
    return ConvertTypeOptions().SourceStoreType == QLatin1String("Url");
}

void T1To1Wizard::CreateSourcePages()
{
    if (FromUrl()) {
        // AddPage returns the base page type, so static_cast restores the concrete type. For disk
        // sources FUrlPage stays null, which ShowLoadedSession checks.
        FUrlPage = &static_cast<TOpenUrlDlg&>(AddPage(std::make_unique<TOpenUrlDlg>(ConvertTypeOptions().SourceType)));
        FUrlPage->OnNext = [this](TWizardDlg&) { UrlNext(); };
    }
    FSourcePage =
        &AddPage(CreateWizardDialog(Services().Factory, ConvertTypeOptions().SourceType, QStringLiteral("Source")));
    FSourcePage->OnNext = [this](TWizardDlg&) { SourceNext(); };
}

void T1To1Wizard::FillSteps(QStringList& steps)
{
    if (FromUrl())
        steps << QStringLiteral("Url=Open Url");
    // A URL source gives five steps, "Url=Open Url" first and then "Source=Config Source". A disk
    // source gives four steps, starting with "Source=Open Source".
    steps << (FromUrl() ? QStringLiteral("Source=Config Source") : QStringLiteral("Source=Open Source"))
          << QStringLiteral("Target=Set Target") << QStringLiteral("Summary=Summary")
          << QStringLiteral("Convert=Convert Data");
}

void T1To1Wizard::BindPackages()
{
    // Only the source page is bound to the source-set package; the URL page uses its own controls.
    UIPackage().Package(TPackageRole::SourceSet).BindToForm(*FSourcePage);
}

void T1To1Wizard::UrlNext()
{
    // On failure CheckNext has already shown its message and focused the control, so the URL page
    // simply stays.
    if (!FUrlPage->CheckNext())
        return;
    ShowPage(*FSourcePage, *FUrlPage);
    Configuration().SourceSetController().ItemSourceController()->SetDataFile(FUrlPage->FileName());
    Session().SourceSetOptions().ItemOptions().SetParam(QStringLiteral("Url"), FUrlPage->Url());
}

void T1To1Wizard::SourceNext()
{
    if (Configuration().SourceSetController().Validate())
        ShowPage(DestinationPage(), *FSourcePage);
}

void T1To1Wizard::ShowLoadedSession()
{
    if (!FUrlPage) {
        TConvertWizard::ShowLoadedSession();
        return;
    }
    const TSourceOptions& source = Session().SourceSetOptions().ItemOptions();
    FUrlPage->ShowSource(source.GetParam(QStringLiteral("Url")), source.GetParam(QStringLiteral("DataFile")));
    // The wizard starts modally at the URL page instead of taking the base route for loaded
    // sessions.
    ShowModal(*FUrlPage);
}

}  // namespace quillmar::ui

/*
 * Runs the many-files wizard, which builds a folder page and, only for file item types, a
 * first-file page. Next on the folder page saves the chooser and validates the set. It then points
 * the item options at the first chosen item and notifies through the set controller before moving
 * to the first-file or destination page. PrepareSession marks the destination item options as
 * multi-item.
 */
#include "ui/wizard/WizardNTo1.h"

#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/WizardDlg.h"
#include "ui/wizard/WizardPageFactory.h"

namespace quillmar::ui {

TNTo1Wizard::TNTo1Wizard(std::unique_ptr<TConvertTypeOptions> options, TWizardServices services)
    : TConvertWizard(std::move(options), services)
{
}

void TNTo1Wizard::CreateSourcePages()
{
    const QString setType = ConvertTypeOptions().SourceType;
    // Both pages are requested under the set type: the folder page with the role "SourceSet", the
    // first-file page with "SourceFirst".
    FFolderPage = &AddPage(CreateWizardDialog(Services().Factory, setType, QStringLiteral("SourceSet")));
    FFolderPage->OnNext = [this](TWizardDlg&) { FolderNext(); };
    // For non-file items FFirstFilePage stays null, and FillSteps, BindPackages and FolderNext all
    // check for that.
    if (!TConvertSessionObjectFactory::IsFileType(TypeWithoutSet(setType)))
        return;
    FFirstFilePage = &AddPage(CreateWizardDialog(Services().Factory, setType, QStringLiteral("SourceFirst")));
    FFirstFilePage->OnNext = [this](TWizardDlg&) { FirstFileNext(); };
}

void TNTo1Wizard::FillSteps(QStringList& steps)
{
    steps << QStringLiteral("Open Source=Open Source Set");
    // A set of files gives five steps; a set of non-file items gives four.
    if (FFirstFilePage)
        steps << QStringLiteral("Source Config=Config Source");
    steps << QStringLiteral("Target=Set Target") << QStringLiteral("Summary=Summary")
          << QStringLiteral("Convert=Convert Data");
}

void TNTo1Wizard::BindPackages()
{
    // VerifiedCast throws a "Cast Error" if the source-set package is not the many-item kind.
    auto& sources = VerifiedCast<TNItemSourceSetUIPackage>(UIPackage().Package(TPackageRole::SourceSet));
    sources.ChoicePackage().BindToForm(*FFolderPage);
    if (FFirstFilePage)
        sources.FirstFilePackage()->BindToForm(*FFirstFilePage);
}

void TNTo1Wizard::PrepareSession()
{
    Session().DestSetOptions().ItemOptions().IsMultiItem = true;
}

void TNTo1Wizard::FolderNext()
{
    auto& sourceSet = VerifiedCast<TNItemSourceSetController>(Configuration().SourceSetController());
    // The chooser saves and notifies before Validate runs, so the set is validated after the
    // chooser's save.
    sourceSet.ChoiceController().SaveAndNotify();
    if (!sourceSet.Validate())
        return;
    // The first-file page reads the file off the window's thread; the set's
    // change below refreshes the item there too.
    auto& sources = VerifiedCast<TNItemSourceSetOptions>(Session().SourceSetOptions());
    // PointItemAt(0) runs only when the set has items. With none, the item options are left as
    // they were.
    if (sources.ItemCount() > 0)
        sources.PointItemAt(0);
    sourceSet.SaveAndNotify();
    // Non-file sets go straight from the folder page to the destination page.
    ShowPage(FFirstFilePage ? *FFirstFilePage : DestinationPage(), *FFolderPage);
}

void TNTo1Wizard::FirstFileNext()
{
    // This handler is attached only when a first-file page exists, so FFirstFilePage is set here.
    if (Configuration().SourceSetController().Validate())
        ShowPage(DestinationPage(), *FFirstFilePage);
}

}  // namespace quillmar::ui

/*
 * Builds the conversion wizards from a convert type or a session file, and runs them. Each builder
 * first fills a TConvertTypeOptions. Built then constructs the one-to-one or N-to-one wizard from
 * those options and calls Build before handing it back. RunWizard is called afterwards with the
 * built wizard.
 */
#include "ui/wizard/WizardStarter.h"

#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "ui/wizard/SelectSourceFileTypeDlg.h"
#include "ui/wizard/Wizard1To1.h"
#include "ui/wizard/WizardNTo1.h"

#include <QFileInfo>

namespace quillmar::ui {

namespace {

template <typename Wizard>
std::unique_ptr<TConvertWizard> Built(std::unique_ptr<TConvertTypeOptions> options, TWizardServices services)
{
    auto wizard = std::make_unique<Wizard>(std::move(options), services);
    // Build runs here, so every wizard these functions return is already built and callers only
    // have to run it.
    wizard->Build();
    return wizard;
}

}  // namespace

std::unique_ptr<TConvertWizard> NewImport1To1Wizard(TWizardServices services, QWidget* parent)
{
    auto options = TConvertTypeOptions::FromConvertType(QStringLiteral("JsonToTable"));
    TSelectSourceFileTypeDlg dialog(parent);
    dialog.exec();
    const std::optional<QString> storeType = dialog.StoreType();
    if (!storeType)
        return nullptr;
    options->SourceStoreType = *storeType;
    return Built<T1To1Wizard>(std::move(options), services);
}

std::unique_ptr<TConvertWizard> NewImportNTo1Wizard(TWizardServices services)
{
    return Built<TNTo1Wizard>(TConvertTypeOptions::FromConvertType(QStringLiteral("JsonSetToTable")), services);
}

std::unique_ptr<TConvertWizard> NewSessionWizard(TWizardServices services, const QString& fileName)
{
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::FromSessionFile(fileName);
    // A file that yields no session options falls back to the convert type its extension names;
    // "data.jif", for example, looks up ".jif".
    if (!options)
        options = TConvertTypeOptions::FromConvertType(
            services.Factory.GetConvertTypeByExt(QLatin1Char('.') + QFileInfo(fileName).suffix()));
    if (options->Is1To1())
        return Built<T1To1Wizard>(std::move(options), services);
    return Built<TNTo1Wizard>(std::move(options), services);
}

void RunWizard(TConvertWizard& wizard, const QString& sessionFile)
{
    if (sessionFile.isEmpty())
        wizard.ShowModalWizard();
    else
        wizard.OpenSession(sessionFile);
}

}  // namespace quillmar::ui

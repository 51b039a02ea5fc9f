#pragma once

#include "ui/wizard/ConvertWizard.h"

class QWidget;

namespace quillmar::ui {

// The wizard for a new one-file import, after asking where the file comes
// from; nothing when that dialog is closed without OK.
std::unique_ptr<TConvertWizard> NewImport1To1Wizard(TWizardServices services, QWidget* parent);
std::unique_ptr<TConvertWizard> NewImportNTo1Wizard(TWizardServices services);
// The wizard for a session file (".jif", ".jin"), built but not yet loaded.
std::unique_ptr<TConvertWizard> NewSessionWizard(TWizardServices services, const QString& fileName);

// Shows the wizard until it ends: from its first page, or with the session
// file loaded into every page.
void RunWizard(TConvertWizard& wizard, const QString& sessionFile);

}  // namespace quillmar::ui

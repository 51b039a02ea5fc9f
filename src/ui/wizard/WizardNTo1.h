#pragma once

#include "ui/wizard/ConvertWizard.h"

namespace quillmar::ui {

// "Import N Files to 1 Table": the matching files of a folder into one
// table; the first file's page configures how every file is read.
class TNTo1Wizard : public TConvertWizard {
public:
    TNTo1Wizard(std::unique_ptr<TConvertTypeOptions> options, TWizardServices services);

    TWizardDlg& FolderPage() const { return *FFolderPage; }
    // Nothing when the items are not files.
    TWizardDlg* FirstFilePage() const { return FFirstFilePage; }

protected:
    void CreateSourcePages() override;
    void FillSteps(QStringList& steps) override;
    void BindPackages() override;
    void PrepareSession() override;

private:
    void FolderNext();
    void FirstFileNext();

    TWizardDlg* FFolderPage = nullptr;
    TWizardDlg* FFirstFilePage = nullptr;
};

}  // namespace quillmar::ui

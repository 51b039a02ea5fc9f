#pragma once

#include "ui/wizard/ConvertWizard.h"

namespace quillmar::ui {

class TOpenUrlDlg;

// "Import 1 File to 1 Table": a file from disk, or first downloaded from a
// URL (the source store type "Url"), into one table.
class T1To1Wizard : public TConvertWizard {
public:
    T1To1Wizard(std::unique_ptr<TConvertTypeOptions> options, TWizardServices services);

    TOpenUrlDlg* UrlPage() const { return FUrlPage; }
    TWizardDlg& SourcePage() const { return *FSourcePage; }

protected:
    void CreateSourcePages() override;
    void FillSteps(QStringList& steps) override;
    void BindPackages() override;
    void ShowLoadedSession() override;

private:
    bool FromUrl() const;
    void UrlNext();
    void SourceNext();

    TOpenUrlDlg* FUrlPage = nullptr;
    TWizardDlg* FSourcePage = nullptr;
};

}  // namespace quillmar::ui

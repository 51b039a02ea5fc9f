#pragma once

#include "ui/wizard/WizardDlg.h"

namespace quillmar::ui {

// The source pages' frames; their packages find the controls by name.
class TOpenJsonDlg : public TWizardDlg {
public:
    explicit TOpenJsonDlg(QWidget* parent = nullptr);
};

class TOpenFolderDlg : public TWizardDlg {
public:
    explicit TOpenFolderDlg(QWidget* parent = nullptr);
    // ";"-separated patterns; the first is selected.
    void SetFilterList(const QString& filters);
};

}  // namespace quillmar::ui

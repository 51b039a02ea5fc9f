#pragma once

#include "ui/wizard/WizardDlg.h"

namespace quillmar::ui {

// The destination and field-map page's frame.
class TSetTableDlg : public TWizardDlg {
public:
    explicit TSetTableDlg(QWidget* parent = nullptr);
};

}  // namespace quillmar::ui

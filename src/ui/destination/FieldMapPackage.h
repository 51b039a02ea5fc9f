#pragma once

#include "ui/wizard/UIPackage.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace quillmar::ui {

// The field map's controls; the "map columns" check box is optional (this
// program's page has none, so mapping is always on).
class TFieldMapUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QCheckBox* cbMapColumns = nullptr;
    QTableWidget* grdFields = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
};

}  // namespace quillmar::ui

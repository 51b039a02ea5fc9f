#pragma once

#include "ui/wizard/UIPackage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmar::ui {

// The controls of the folder page of the N-files wizard.
class TFolderChoiceUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QLineEdit* edtDataFolder = nullptr;
    QComboBox* cbbFilter = nullptr;
    QCheckBox* chkRecursive = nullptr;
    QLabel* lblFileCount = nullptr;
    QPushButton* btnPreview = nullptr;
    // Where the hint to preview again is written; optional.
    QLabel* lblHint = nullptr;
    QCheckBox* chkMoveFiles = nullptr;
    QLineEdit* edtMoveToFolder = nullptr;
    QLabel* lblMoveToFolder = nullptr;
    // Optional.
    QLabel* lblFirstFile = nullptr;
    QCheckBox* chkFileNameAsColumn = nullptr;
    QCheckBox* chkWithoutExt = nullptr;
};

}  // namespace quillmar::ui

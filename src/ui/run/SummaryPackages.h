#pragma once

#include "ui/wizard/UIPackage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QToolButton;

namespace quillmar::ui {

// Which rows to convert: all, or a count after skipping some.
class TConvertRowsSelectUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QComboBox* cbbConvertRows = nullptr;
    QSpinBox* edtConvertRows = nullptr;
    QSpinBox* edtSkipRows = nullptr;
    QLabel* lblSkipRows = nullptr;
};

// The error allowance and the run's log file.
class TConvertMiscUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QSpinBox* edtErrorsToAllow = nullptr;
    QLineEdit* edtLogFile = nullptr;
    // The log file's browse button; optional.
    QToolButton* btnLogFile = nullptr;
};

// The grid of the first rows under their table fields.
class TGridPreviewUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QTableView* grdPreview = nullptr;
};

}  // namespace quillmar::ui

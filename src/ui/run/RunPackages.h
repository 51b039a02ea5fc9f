#pragma once

#include "ui/wizard/UIPackage.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace quillmar::ui {

// The run page's progress bar, its labels and the output list.
class TOutputUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QProgressBar* pbConvert = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblNotify = nullptr;
    QLabel* lblPercent = nullptr;
    QPlainTextEdit* memOutput = nullptr;
};

// The run page of one item: its output and the View button.
class TConvertExecuteUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    TOutputUIPackage& Output() { return FOutput; }
    QPushButton* btnView = nullptr;

private:
    TOutputUIPackage FOutput;
};

// The progress over the items of a run of many.
class TProgressBatchOutputUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QProgressBar* pbBatch = nullptr;
    QLabel* lblBatchMessage = nullptr;
    QLabel* lblBatchNotify = nullptr;
    QLabel* lblBatchPercent = nullptr;
};

// A grid with one row per item, where a run page has one.
class TGridBatchOutputUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QTableWidget* grdTables = nullptr;
};

// The run page of many items: as one item's, plus the items' progress,
// as a grid when the page has one, else as a second bar.
class TNItemConvertExecuteUIPackage : public TConvertExecuteUIPackage {
public:
    void BindToForm(QWidget& form) override;

    // Exists after binding.
    TPartUIPackage* BatchOutput() const { return FBatchOutput.get(); }

private:
    std::unique_ptr<TPartUIPackage> FBatchOutput;
};

}  // namespace quillmar::ui

#pragma once

#include "ui/wizard/WizardDlg.h"

namespace quillmar::ui {

// The run page: progress, output, and Stop, Close, Save Session and View.
class TConvertDlg : public TWizardDlg {
public:
    std::function<void()> OnStop;
    std::function<void()> OnSaveSession;
    // May the wizard close? Unassigned means yes.
    std::function<bool()> OnCloseQuery;
    std::function<void()> OnView;

    void SetRunning();
    // A close asked for during the run happens now.
    void SetIdle();
    bool Running() const { return FRunning; }

    // Closing while a run goes on asks first: the run stops at its next
    // record, and the page closes when it has ended.
    void reject() override;

protected:
    explicit TConvertDlg(QWidget* parent);

private:
    void Stop();
    void CloseIfAllowed();
    void EnableIdleButtons(bool idle);

    bool FRunning = false;
    bool FStopping = false;
    bool FCloseWhenIdle = false;
};

// One file: a single progress bar.
class TOutputDlg : public TConvertDlg {
public:
    explicit TOutputDlg(QWidget* parent = nullptr);
};

// Many files: a second progress bar over the files.
class TOutputAllDlg : public TConvertDlg {
public:
    explicit TOutputAllDlg(QWidget* parent = nullptr);
};

}  // namespace quillmar::ui

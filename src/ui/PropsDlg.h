#pragma once

#include "tasks/TaskScheduler.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TPropsDlg;
}

namespace quillmar::ui {

// The properties of one task, on the tabs "Task", "Schedule" and "Custom".
// OK saves the edited task under its name; Cancel changes nothing.
class TPropsDlg : public QDialog {
public:
    TPropsDlg(TTaskScheduler& scheduler, TScheduledTask task, QWidget* parent = nullptr);
    ~TPropsDlg() override;

    // The task as the tabs show it now.
    TScheduledTask EditedTask() const;
    void accept() override;

private:
    void ShowTriggerText();
    void BrowseApplication();

    std::unique_ptr<Ui::TPropsDlg> FUi;
    TTaskScheduler& FScheduler;
    TScheduledTask FTask;
};

}  // namespace quillmar::ui

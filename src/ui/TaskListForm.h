#pragma once

#include "tasks/TaskScheduler.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TTaskListForm;
}

namespace quillmar::ui {

// The "Task Scheduler" window: the scheduler's tasks with their schedule,
// next and last run and status, and the actions New Task, Run, Delete,
// Properties and Refresh. Scheduler calls run off the window's thread.
class TTaskListForm : public QDialog {
public:
    explicit TTaskListForm(std::unique_ptr<TTaskScheduler> scheduler, QWidget* parent = nullptr);
    ~TTaskListForm() override;

    // Reads the tasks anew into the list.
    void Refresh();
    // The new-task wizard for the program itself, or for the file given;
    // the list is refreshed after Finish. True when the wizard finished.
    bool NewTask();
    bool NewTaskFor(const QString& application);
    // Starts the selected tasks now.
    void RunSelected();
    // Deletes the selected tasks after asking.
    void DeleteSelected();
    // The properties dialog of the one selected task.
    void ShowProperties();

protected:
    bool event(QEvent* event) override;

private:
    QStringList SelectedNames() const;
    void UpdateActions();
    void ShowContextMenu(const QPoint& position);
    void ShowError(const QString& error);

    std::unique_ptr<Ui::TTaskListForm> FUi;
    std::unique_ptr<TTaskScheduler> FScheduler;
};

}  // namespace quillmar::ui

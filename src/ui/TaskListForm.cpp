/*
 * Shows the tasks of a scheduler the dialog owns in a tree list and applies New, Run, Delete,
 * Properties and Refresh to them. Each scheduler call goes through RunOffThread, whose returned
 * error text is shown in a message box. After each action the list is rebuilt by Refresh, which
 * then sets the actions for the new selection. Tasks are addressed by the name in column 0,
 * gathered in list order by SelectedNames.
 */
#include "ui/TaskListForm.h"

#include "ui_TaskListForm.h"

#include "tasks/BatchOptions.h"
#include "ui/NewTaskWizard.h"
#include "ui/OffThread.h"
#include "ui/PropsDlg.h"
#include "ui/TaskWizardRules.h"

#include <QFileIconProvider>
#include <QMenu>
#include <QMessageBox>
#include <QStatusTipEvent>

namespace quillmar::ui {

TTaskListForm::TTaskListForm(std::unique_ptr<TTaskScheduler> scheduler, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TTaskListForm>()), FScheduler(std::move(scheduler))
{
    FUi->setupUi(this);
    FUi->lblHeader->setText(QStringLiteral(" Scheduled tasks on ") + FScheduler->TargetComputer());
    connect(FUi->actNewTask, &QAction::triggered, this, &TTaskListForm::NewTask);
    connect(FUi->actRun, &QAction::triggered, this, &TTaskListForm::RunSelected);
    connect(FUi->actDelete, &QAction::triggered, this, &TTaskListForm::DeleteSelected);
    connect(FUi->actProperties, &QAction::triggered, this, &TTaskListForm::ShowProperties);
    connect(FUi->actRefresh, &QAction::triggered, this, &TTaskListForm::Refresh);
    connect(FUi->lvTasks, &QTreeWidget::itemSelectionChanged, this, &TTaskListForm::UpdateActions);
    connect(FUi->lvTasks, &QTreeWidget::itemDoubleClicked, this, &TTaskListForm::ShowProperties);
    connect(FUi->lvTasks, &QWidget::customContextMenuRequested, this, &TTaskListForm::ShowContextMenu);
    // Filled at once so the dialog opens with the current tasks.
    Refresh();
}

TTaskListForm::~TTaskListForm() = default;

bool TTaskListForm::event(QEvent* event)
{
    // A dialog has no main window to show the actions' hints; its own
    // status bar does.
    if (event->type() == QEvent::StatusTip) {
        FUi->sbTasks->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TTaskListForm::ShowError(const QString& error)
{
    QMessageBox::critical(this, windowTitle(), error);
}

void TTaskListForm::Refresh()
{
    FUi->lvTasks->clear();
    QList<TScheduledTask> tasks;
    const QString error = RunOffThread([&] { tasks = FScheduler->Tasks(); });
    // If reading fails, tasks is still empty, so the list stays blank after the error box.
    if (!error.isEmpty())
        ShowError(error);
    const QFileIconProvider icons;
    for (const TScheduledTask& task : tasks) {
        auto* item = new QTreeWidgetItem(FUi->lvTasks, {task.Name, task.TriggerText, RunTimeText(task.NextRunTime),
                                                        RunTimeText(task.LastRunTime), TaskStatusText(task.Status),
                                                        task.Creator});
        // The row's icon comes from the file of the program the task starts.
        item->setIcon(0, icons.icon(QFileInfo(task.ApplicationName)));
    }
    // Columns are fitted only after all rows exist, so the widest value of each column counts.
    for (int column = 0; column < FUi->lvTasks->columnCount(); ++column)
        FUi->lvTasks->resizeColumnToContents(column);
    // Called explicitly so the actions match the rebuilt list, where nothing is selected.
    UpdateActions();
}

QStringList TTaskListForm::SelectedNames() const
{
    // In list order, so that deleting can go from the last to the first.
    QStringList names;
    for (int row = 0; row < FUi->lvTasks->topLevelItemCount(); ++row)
        if (FUi->lvTasks->topLevelItem(row)->isSelected())
            names << FUi->lvTasks->topLevelItem(row)->text(0);
    return names;
}

void TTaskListForm::UpdateActions()
{
    // Run and Delete accept any number of tasks, Properties exactly one; two selected rows enable
    // Run and Delete but not Properties.
    const qsizetype selected = FUi->lvTasks->selectedItems().size();
    FUi->actRun->setEnabled(selected > 0);
    FUi->actDelete->setEnabled(selected > 0);
    FUi->actProperties->setEnabled(selected == 1);
}

bool TTaskListForm::NewTask()
{
    // The program's own executable is the default application of a new task.
    return NewTaskFor(TBatchOptions::ProgramPath());
}

bool TTaskListForm::NewTaskFor(const QString& application)
{
    TNewTaskWizard wizard(*FScheduler, application, this);
    // Only Finish refreshes; a cancelled wizard leaves the list untouched.
    const bool finished = wizard.exec() == QDialog::Accepted;
    if (finished)
        Refresh();
    return finished;
}

void TTaskListForm::RunSelected()
{
    const QStringList names = SelectedNames();
    const QString error = RunOffThread([&] {
        for (const QString& name : names)
            FScheduler->RunNow(name);
    });
    if (!error.isEmpty())
        ShowError(error);
    // Refreshed even after an error so the list shows each task's status as the scheduler now
    // reports it.
    Refresh();
}

void TTaskListForm::DeleteSelected()
{
    const QStringList names = SelectedNames();
    // With nothing selected, or any answer other than Yes, the scheduler is never called.
    if (names.isEmpty()
        || QMessageBox::warning(this, windowTitle(), QStringLiteral("Are you sure you want to delete the selected task(s)?"),
                                QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // A task that cannot be deleted stays; the others still go.
    const QString error = RunOffThread([&] {
        for (qsizetype i = names.size() - 1; i >= 0; --i)
            FScheduler->DeleteTask(names[i]);
    });
    if (!error.isEmpty())
        ShowError(error);
    Refresh();
}

void TTaskListForm::ShowProperties()
{
    const QStringList names = SelectedNames();
    // A double click can arrive with several rows selected; then nothing opens.
    if (names.size() != 1)
        return;
    std::optional<TScheduledTask> task;
    const QString error = RunOffThread([&] { task = FScheduler->FindTask(names.first()); });
    // Covers both a failed lookup and a task removed since the last refresh: the first shows the
    // scheduler's error, the second names the task, and either way the list is reread.
    if (!error.isEmpty() || !task) {
        ShowError(error.isEmpty() ? QStringLiteral("The task \"%1\" no longer exists.").arg(names.first()) : error);
        Refresh();
        return;
    }
    // The dialog gets the scheduler and the task just looked up; the list is reread whatever the
    // dialog returns.
    TPropsDlg dialog(*FScheduler, *task, this);
    dialog.exec();
    Refresh();
}

void TTaskListForm::ShowContextMenu(const QPoint& position)
{
    QMenu menu(this);
    // With nothing selected the menu offers New Task and Refresh; with a selection, the actions on
    // it.
    if (FUi->lvTasks->selectedItems().isEmpty())
        menu.addActions({FUi->actNewTask, FUi->actRefresh});
    else
        menu.addActions({FUi->actRun, FUi->actDelete, FUi->actProperties});
    // The position comes in viewport coordinates and is mapped to the screen for the popup.
    menu.exec(FUi->lvTasks->viewport()->mapToGlobal(position));
}

}  // namespace quillmar::ui

/*
 * Builds the scheduled-task wizard from its generated form, fills the program, creator and account
 * fields and lists the trigger choices. Each of three pages is complete by a rule that reads the
 * current widgets, and that rule is re-evaluated whenever the name, the trigger row, the account
 * or the trigger panel changes. Task gathers every field into one task, and the finish page shows
 * it on each page change. The name page must have a valid name, and the user must agree to reuse a
 * taken one, before the wizard moves on. Accept checks the trigger with the scheduler and saves
 * the task off the UI thread before closing.
 */
#include "ui/NewTaskWizard.h"

#include "ui_NewTaskWizard.h"

#include "tasks/BatchOptions.h"
#include "ui/OffThread.h"

#include <QFileDialog>
#include <QMessageBox>

namespace quillmar::ui {

namespace {

QString CurrentUserName()
{
    // USERNAME is tried first and USER second, so Windows and Unix environments both give a name;
    // when neither is set the creator field stays empty.
    return qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
}

}  // namespace

TNewTaskWizard::TNewTaskWizard(TTaskScheduler& scheduler, const QString& application, QWidget* parent)
    : QWizard(parent), FUi(std::make_unique<Ui::TNewTaskWizard>()), FScheduler(scheduler)
{
    FUi->setupUi(this);
    setButtonText(BackButton, QStringLiteral("< &Back"));
    setButtonText(NextButton, QStringLiteral("&Next >"));
    setButtonText(FinishButton, QStringLiteral("&Finish"));
    setButtonText(CancelButton, QStringLiteral("Cancel"));
    // With this option off, the Back button is shown on the first page as well.
    setOption(QWizard::NoBackButtonOnStartPage, false);

    FUi->edtApplication->setText(application);
    FUi->edtCreator->setText(CurrentUserName());
    FUi->edtUserName->setText(FScheduler.DefaultAccount());
    for (const TTriggerChoice& choice : TriggerChoices())
        FUi->lbTriggers->addItem(choice.Text);
    // Row 0 is selected at once, so ListKind has a real row from the start.
    FUi->lbTriggers->setCurrentRow(0);
#ifndef Q_OS_WIN
    // Run levels belong to the Windows service; cron runs a task as the
    // crontab's owner, who needs no password for it.
    FUi->chkHighestPrivileges->hide();
    FUi->lblPassword->hide();
    FUi->edtPassword->hide();
    FUi->lblAccount->setText(QStringLiteral("The task runs as the user whose crontab holds it."));
    FUi->lblWillPerform->setText(QStringLiteral("Cron will perform this task:"));
#endif

    // The rules read the widgets each time they are evaluated rather than capturing values, so
    // RecheckPages must run on every input change, which the connections below arrange.
    FUi->pgTaskName->SetCompleteRule(
        [this] { return TaskNamePageComplete(FUi->edtTaskName->text(), FUi->lbTriggers->currentRow()); });
    FUi->pgTriggerDetails->SetCompleteRule([this] { return TriggerDetailsComplete(FUi->pnlTrigger->Trigger(ListKind())); });
    FUi->pgAccountInfo->SetCompleteRule([this] { return AccountPageComplete(FUi->edtUserName->text()); });
    connect(FUi->edtTaskName, &QLineEdit::textChanged, this, &TNewTaskWizard::RecheckPages);
    connect(FUi->lbTriggers, &QListWidget::currentRowChanged, this, &TNewTaskWizard::RecheckPages);
    connect(FUi->edtUserName, &QLineEdit::textChanged, this, &TNewTaskWizard::RecheckPages);
    // The trigger panel reports its edits through its own callback rather than a signal, so it is
    // hooked to the recheck here.
    FUi->pnlTrigger->SetOnChanged([this] { RecheckPages(); });
    connect(FUi->btnBrowse, &QPushButton::clicked, this, &TNewTaskWizard::BrowseApplication);
    // Rebuilding the summary on every page change keeps the finish page current after the user
    // goes back and edits an earlier page.
    connect(this, &QWizard::currentIdChanged, this, &TNewTaskWizard::UpdateFinishPage);
}

TNewTaskWizard::~TNewTaskWizard() = default;

TTriggerKind TNewTaskWizard::ListKind() const
{
    const int row = FUi->lbTriggers->currentRow();
    // A row outside the list, such as -1 when nothing is selected, falls back to a one-time
    // trigger instead of indexing past the choices.
    return row >= 0 && row < TriggerChoices().size() ? TriggerChoices()[row].Kind : TTriggerKind::Once;
}

TScheduledTask TNewTaskWizard::Task() const
{
    TNewTaskInput input;
    input.Application = FUi->edtApplication->text();
    input.Parameters = FUi->edtParameters->text();
    input.WorkingDirectory = FUi->edtWorkDir->text();
    input.Creator = FUi->edtCreator->text();
    input.Comment = FUi->edtComments->text();
    input.Name = FUi->edtTaskName->text();
    input.AccountName = FUi->edtUserName->text();
    input.Trigger = FUi->pnlTrigger->Trigger(ListKind());
    // The program path from the batch options is passed alongside the fields.
    return TaskFromWizard(input, TBatchOptions::ProgramPath());
}

int TNewTaskWizard::nextId() const
{
    // Event triggers have no time or day to ask for.
    if (currentId() == TaskNamePage && IsEventTrigger(ListKind()))
        return AccountInfoPage;
    return QWizard::nextId();
}

bool TNewTaskWizard::validateCurrentPage()
{
    // Only the name page is validated here; the other pages are held back by their completeness
    // rules.
    if (currentId() != TaskNamePage)
        return true;
    // The panel is switched to the chosen kind before leaving, so the details page opens with that
    // kind's fields.
    FUi->pnlTrigger->ShowKind(ListKind());
    const QString name = FUi->edtTaskName->text();
    if (const QString problem = TaskNameProblem(name); !problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), problem);
        return false;
    }
    bool exists = false;
    // The lookup runs with user input held; an error it raises keeps the wizard on this page and
    // shows the error's message.
    const QString error = RunOffThread([&] { exists = FScheduler.FindTask(name).has_value(); });
    if (!error.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), error);
        return false;
    }
    // A free name passes at once; a taken one asks, and only Yes lets the wizard go on.
    return !exists
           || QMessageBox::question(this, windowTitle(), ReplaceTaskQuestion(name), QMessageBox::Yes | QMessageBox::No)
                  == QMessageBox::Yes;
}

void TNewTaskWizard::accept()
{
    const TScheduledTask task = Task();
    // A refusal stops Finish before anything is saved and leaves the wizard open, so the trigger
    // can be changed.
    const QString refusal = FScheduler.CheckTrigger(task.Trigger);
    if (!refusal.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), refusal);
        return;
    }
    const QString error = RunOffThread([&] { FScheduler.SaveTask(task); });
    if (!error.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), error);
        return;
    }
    // Reached only when the save raised no error.
    QWizard::accept();
}

void TNewTaskWizard::UpdateFinishPage()
{
    const TScheduledTask task = Task();
    FUi->lblFinishTaskName->setText(task.Name);
    FUi->lblFinishTrigger->setText(TriggerString(task.Trigger));
}

void TNewTaskWizard::RecheckPages()
{
    // All three pages are rechecked whatever changed, since a rule may read more than one input;
    // the name page's rule reads both the name and the trigger row.
    for (auto* page : {FUi->pgTaskName, FUi->pgTriggerDetails, FUi->pgAccountInfo})
        page->Recheck();
}

void TNewTaskWizard::BrowseApplication()
{
#ifdef Q_OS_WIN
    // The default filter differs by platform: executables on Windows, shell scripts elsewhere.
    const QString filter = QStringLiteral("Applications (*.exe);;All Files (*.*)");
#else
    const QString filter = QStringLiteral("Shell scripts (*.sh);;All Files (*)");
#endif
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), FUi->edtApplication->text(), filter);
    if (!file.isEmpty())
        FUi->edtApplication->setText(file);
}

}  // namespace quillmar::ui

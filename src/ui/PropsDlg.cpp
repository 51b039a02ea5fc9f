/*
 * Shows one scheduled task for editing and keeps its trigger summary current as the schedule kind
 * or the trigger panel changes. EditedTask starts from the stored task and overlays only the
 * editable fields, so the name, account and run times pass through unchanged. OK first asks the
 * scheduler about the trigger, then requires days or months where the schedule has them, then
 * saves off the UI thread. Any failure shows a warning and keeps the dialog open.
 */
#include "ui/PropsDlg.h"

#include "ui_PropsDlg.h"

#include "ui/OffThread.h"
#include "ui/TaskWizardRules.h"

#include <QFileDialog>
#include <QMessageBox>

namespace quillmar::ui {

TPropsDlg::TPropsDlg(TTaskScheduler& scheduler, TScheduledTask task, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TPropsDlg>()), FScheduler(scheduler), FTask(std::move(task))
{
    FUi->setupUi(this);
    // The form's title holds "%s", which becomes the task name.
    setWindowTitle(windowTitle().replace(QStringLiteral("%s"), FTask.Name));
    FUi->edtTaskName->setText(FTask.Name);
    FUi->edtApplication->setText(FTask.ApplicationName);
    FUi->edtParameters->setText(FTask.Parameters);
    FUi->edtWorkDir->setText(FTask.WorkingDirectory);
    FUi->edtCreator->setText(FTask.Creator);
    FUi->lblAccountName->setText(FTask.AccountName);
    FUi->lblLastRunTime->setText(RunTimeText(FTask.LastRunTime));
    FUi->lblNextRunTime->setText(RunTimeText(FTask.NextRunTime));
    for (const TTriggerChoice& choice : TriggerChoices())
        FUi->cbbSchedule->addItem(choice.Text);
    // The kind is set before the connection below exists, so this first setting does not re-show
    // the panel.
    FUi->cbbSchedule->setCurrentIndex(TriggerChoiceIndex(FTask.Trigger.Kind));
    FUi->pnlTrigger->SetTrigger(FTask.Trigger);
    FUi->memComments->setPlainText(FTask.Comment);
    ShowTriggerText();

    connect(FUi->cbbSchedule, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo index selects the same entry in TriggerChoices, which filled the list in that
        // order.
        FUi->pnlTrigger->ShowKind(TriggerChoices()[index].Kind);
        ShowTriggerText();
    });
    FUi->pnlTrigger->SetOnChanged([this] { ShowTriggerText(); });
    connect(FUi->btnBrowse, &QPushButton::clicked, this, &TPropsDlg::BrowseApplication);
    connect(FUi->bbButtons, &QDialogButtonBox::accepted, this, &TPropsDlg::accept);
    connect(FUi->bbButtons, &QDialogButtonBox::rejected, this, &TPropsDlg::reject);
}

TPropsDlg::~TPropsDlg() = default;

TScheduledTask TPropsDlg::EditedTask() const
{
    TScheduledTask task = FTask;
    task.ApplicationName = FUi->edtApplication->text();
    task.Parameters = FUi->edtParameters->text();
    task.WorkingDirectory = FUi->edtWorkDir->text();
    task.Creator = FUi->edtCreator->text();
    task.Comment = FUi->memComments->toPlainText();
    task.Trigger = FUi->pnlTrigger->Trigger(TriggerChoices()[FUi->cbbSchedule->currentIndex()].Kind);
    return task;
}

void TPropsDlg::ShowTriggerText()
{
    FUi->lblTriggerText->setText(TriggerString(EditedTask().Trigger));
}

void TPropsDlg::accept()
{
    const TScheduledTask task = EditedTask();
    QString error = FScheduler.CheckTrigger(task.Trigger);
    // Checked only when the scheduler accepted the trigger; the message asks for a week day for
    // weekly schedules and a month for any other.
    if (error.isEmpty() && !TriggerDetailsComplete(task.Trigger))
        error = QStringLiteral("Choose at least one %1 for the schedule of \"%2\".")
                    .arg(task.Trigger.Kind == TTriggerKind::Weekly ? QStringLiteral("week day") : QStringLiteral("month"),
                         task.Name);
    if (error.isEmpty())
        error = RunOffThread([&] { FScheduler.SaveTask(task); });
    if (!error.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    QDialog::accept();
}

void TPropsDlg::BrowseApplication()
{
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), FUi->edtApplication->text());
    if (!file.isEmpty())
        FUi->edtApplication->setText(file);
}

}  // namespace quillmar::ui

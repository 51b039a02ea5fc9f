#pragma once

#include "tasks/TaskScheduler.h"
#include "ui/TaskWizardRules.h"

#include <QWizard>

#include <memory>

namespace Ui {
class TNewTaskWizard;
}

namespace quillmar::ui {

// The five-page "Scheduled task wizard": program, name and trigger kind,
// the trigger's time and day, the account, and a summary. Finish saves the
// task; a trigger the scheduler cannot run is refused there with the
// scheduler's own message, and the wizard stays open.
class TNewTaskWizard : public QWizard {
public:
    enum TPage { CustomDataPage, TaskNamePage, TriggerDetailsPage, AccountInfoPage, FinishPage };

    TNewTaskWizard(TTaskScheduler& scheduler, const QString& application, QWidget* parent = nullptr);
    ~TNewTaskWizard() override;

    // The task the pages describe now.
    TScheduledTask Task() const;

    int nextId() const override;
    bool validateCurrentPage() override;
    void accept() override;

private:
    TTriggerKind ListKind() const;
    void UpdateFinishPage();
    void RecheckPages();
    void BrowseApplication();

    std::unique_ptr<Ui::TNewTaskWizard> FUi;
    TTaskScheduler& FScheduler;
};

}  // namespace quillmar::ui

#pragma once

#include "tasks/TaskScheduler.h"

#include <QList>
#include <QString>

namespace quillmar::ui {

// An entry of the wizard's "Perform this task:" list.
struct TTriggerChoice {
    QString Text;
    TTriggerKind Kind;  // monthly entries start as by day
};

// The list in the wizard's order, spelled as the program always spelled it.
const QList<TTriggerChoice>& TriggerChoices();
// The list position of a kind (either monthly kind is "Monthly").
int TriggerChoiceIndex(TTriggerKind kind);

// Next is enabled on "Task Name" with a trigger chosen and a name given,
// on "Trigger Details" for weekly with a week day and for monthly with a
// month, on "Account Info" with a user name.
bool TaskNamePageComplete(const QString& taskName, int triggerIndex);
bool TriggerDetailsComplete(const TTaskTrigger& trigger);
bool AccountPageComplete(const QString& userName);

// Why a task name will not do, empty when it does: a name holds no quotes,
// semicolons or line breaks, as the Windows service also refuses some of
// them and none of them belongs in a command line.
QString TaskNameProblem(const QString& taskName);

// What the wizard's pages hold.
struct TNewTaskInput {
    QString Application;
    QString Parameters;
    QString WorkingDirectory;
    QString Creator;
    QString Comment;
    QString Name;
    QString AccountName;
    TTaskTrigger Trigger;
};

// The task the wizard saves. A task that starts the program itself gets
// its own name, in double quotes, after the parameters.
TScheduledTask TaskFromWizard(const TNewTaskInput& input, const QString& ownExecutable);

// "A task with the name <name> already exists.  Do you want to replace it?"
QString ReplaceTaskQuestion(const QString& taskName);

// A run time as the task list shows it: local date and time, or "Never".
QString RunTimeText(const QDateTime& time);

}  // namespace quillmar::ui

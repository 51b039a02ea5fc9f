/*
 * Provides the wizard's page-completion checks, the trigger list and its lookup, task-name
 * validation, the conversion of wizard input into a scheduled task, and texts for the task list.
 * Apart from the trigger list, built once on first use, these functions keep no state.
 */
#include "ui/TaskWizardRules.h"

#include <QFileInfo>
#include <QLocale>

namespace quillmar::ui {

const QList<TTriggerChoice>& TriggerChoices()
{
    // Built once on first call; there is a single Monthly entry, listed with the MonthlyDate kind.
    static const QList<TTriggerChoice> choices = {
        {QStringLiteral("One time only"), TTriggerKind::Once},
        {QStringLiteral("Daily"), TTriggerKind::Daily},
        {QStringLiteral("Weekly"), TTriggerKind::Weekly},
        {QStringLiteral("Monthly"), TTriggerKind::MonthlyDate},
        {QStringLiteral("Wen my computer starts"), TTriggerKind::AtSystemStart},
        {QStringLiteral("When I log on"), TTriggerKind::AtLogon},
        {QStringLiteral("Wnen Idle"), TTriggerKind::OnIdle},
        {QStringLiteral("On connection to user session"), TTriggerKind::OnSessionConnect},
        {QStringLiteral("On disconnect from user session"), TTriggerKind::OnSessionDisconnect},
        {QStringLiteral("On workstation lock"), TTriggerKind::OnWorkstationLock},
        {QStringLiteral("On workstation unlock"), TTriggerKind::OnWorkstationUnlock},
    };
    return choices;
}

int TriggerChoiceIndex(TTriggerKind kind)
{
    // MonthlyDOW has no entry of its own, so it maps to the Monthly position, index 3.
    const TTriggerKind listKind = kind == TTriggerKind::MonthlyDOW ? TTriggerKind::MonthlyDate : kind;
    for (int i = 0; i < TriggerChoices().size(); ++i)
        if (TriggerChoices()[i].Kind == listKind)
            return i;
    // A kind not in the list falls back to index 0, the first entry.
    return 0;
}

bool TaskNamePageComplete(const QString& taskName, int triggerIndex)
{
    // An index of -1, as a combo box reports with nothing chosen, or one past the end, fails just
    // as an empty name does.
    return triggerIndex >= 0 && triggerIndex < TriggerChoices().size() && !taskName.isEmpty();
}

bool TriggerDetailsComplete(const TTaskTrigger& trigger)
{
    switch (trigger.Kind) {
    case TTriggerKind::Weekly:
        // A weekly trigger needs at least one day bit, a monthly one at least one month bit; other
        // kinds have no required detail.
        return trigger.WeekDays != 0;
    case TTriggerKind::MonthlyDate:
    case TTriggerKind::MonthlyDOW:
        return trigger.Months != 0;
    default:
        return true;
    }
}

bool AccountPageComplete(const QString& userName)
{
    // A user name of only spaces counts as empty.
    return !userName.trimmed().isEmpty();
}

QString TaskNameProblem(const QString& taskName)
{
    static const QString refused = QStringLiteral("\"';\n\r");
    for (const QChar c : taskName)
        if (refused.contains(c))
            return QStringLiteral("The task name \"%1\" cannot hold quotes, semicolons or line breaks.")
                .arg(QString(taskName).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    return {};
}

TScheduledTask TaskFromWizard(const TNewTaskInput& input, const QString& ownExecutable)
{
    TScheduledTask task;
    task.Name = input.Name;
    task.ApplicationName = input.Application;
    task.Parameters = input.Parameters;
    // Compared as QFileInfo so two spellings of the same location match; parameters "-b" and name
    // Nightly become -b "Nightly".
    if (QFileInfo(input.Application) == QFileInfo(ownExecutable))
        task.Parameters += QStringLiteral(" \"") + input.Name + QLatin1Char('"');
    task.WorkingDirectory = input.WorkingDirectory;
    task.Creator = input.Creator;
    task.Comment = input.Comment;
    // Only the account name is trimmed; the other fields are copied as given.
    task.AccountName = input.AccountName.trimmed();
    task.Trigger = input.Trigger;
    return task;
}

QString ReplaceTaskQuestion(const QString& taskName)
{
    return QStringLiteral("A task with the name %1 already exists.  Do you want to replace it?").arg(taskName);
}

QString RunTimeText(const QDateTime& time)
{
    // An invalid time reads "Never"; any other is converted to local time and shown in the
    // locale's short format.
    return time.isValid() ? QLocale().toString(time.toLocalTime(), QLocale::ShortFormat) : QStringLiteral("Never");
}

}  // namespace quillmar::ui

/*
 * Drives the scheduler windows against a real crontab of a test user: the new task wizard, the
 * task list form, the properties dialog, and the launcher dialog's create-and-schedule button. The
 * suite makes one TCronTestUser. Each test resets that user's crontab to ForeignLines and points
 * the windows' scheduler maker at it. Most tests finish by checking that the foreign lines are
 * still there, byte for byte or as a prefix. Modal windows and message boxes are answered by
 * TModalWatcher callbacks, created before the action that opens them. When the user reports a skip
 * reason, every test is skipped.
 */
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "connection/SqliteDBLogonOption.h"
#include "foundation/MyIniFile.h"
#include "support/CronTestUser.h"
#include "support/ExampleJob.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "tasks/CronTaskScheduler.h"
#include "ui/FindControl.h"
#include "ui/LogonBatchFileCreateDlg.h"
#include "ui/ModalWatcher.h"
#include "ui/NewTaskWizard.h"
#include "ui/PropsDlg.h"
#include "ui/TaskListForm.h"
#include "ui/TaskServices.h"
#include "ui/TaskWizardRules.h"
#include "ui/TriggerPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// Lines of someone else, and a block that only looks like a task of ours
// (it has no end): both must stay as they are.
const QString ForeignLines = S("MAILTO=\"\"\n17 3 * * * /usr/bin/backup --all # someone else's\n"
                               "# >>> quillmar task >>>\n# Name=half\n");

// Holds the shared cron user and a scheduler for the current test, plus helpers that find controls
// and click wizard buttons.
class TaskWindowsTest : public ::testing::Test {
protected:
    // One user for the whole suite, shared through the static FUser and dropped after the last
    // test.
    static void SetUpTestSuite() { FUser = std::make_unique<test::TCronTestUser>(); }
    static void TearDownTestSuite() { FUser.reset(); }

    void SetUp() override
    {
        // A non-empty reason skips the test before the crontab is touched.
        if (!FUser->SkipReason().empty())
            GTEST_SKIP() << FUser->SkipReason();
        // Every test starts from a crontab holding only the foreign lines.
        ASSERT_TRUE(FUser->SetCrontab(ForeignLines));
        // Windows that make their own scheduler, such as the task list, get one for the test user.
        SetTaskSchedulerMaker([] { return FUser->Scheduler(); });
        FScheduler = FUser->Scheduler();
    }
    // An empty maker, so no window made after this test reaches the test user's crontab.
    void TearDown() override { SetTaskSchedulerMaker({}); }

    static QString Crontab() { return FUser->Crontab(); }

    template <typename T>
    static T& Control(const QWidget& window, const char* name)
    {
        // Looks the control up by object name.
        return FindControl<T>(window, S(name));
    }

    // A wizard on its first page, shown without blocking.
    std::unique_ptr<TNewTaskWizard> ShownWizard(const QString& application = S("/bin/true"))
    {
        // Built on the fixture's scheduler, with the application field prefilled.
        auto wizard = std::make_unique<TNewTaskWizard>(*FScheduler, application);
        wizard->show();
        return wizard;
    }

    // Whether the wizard's Next button can currently be clicked.
    static bool NextEnabled(const QWizard& wizard) { return wizard.button(QWizard::NextButton)->isEnabled(); }

    // Clicks the wizard's button and returns the message that opened (empty
    // when none; a question is answered with the button given).
    static QString Click(QWizard& wizard, QWizard::WizardButton which, QMessageBox::StandardButton answer = QMessageBox::No)
    {
        QString text;
        // The watcher must exist before the click, because the modal opens inside it. Other modals
        // are reported by object name. A box without a button for the answer is closed with
        // done(answer).
        const test::TModalWatcher watcher([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            text = box ? box->text() : modal.objectName();
            if (box)
                box->button(answer) ? box->button(answer)->click() : box->done(answer);
        });
        wizard.button(which)->click();
        // Lets events queued by the click run before the text is returned.
        QApplication::processEvents();
        return text;
    }

    // The Task Name page filled, and Next clicked.
    static QString NameAndTrigger(QWizard& wizard, const QString& name, const char* trigger)
    {
        Control<QLineEdit>(wizard, "edtTaskName").setText(name);
        auto& list = Control<QListWidget>(wizard, "lbTriggers");
        // value(0) gives null when no item matches, which leaves the list with no current item.
        list.setCurrentItem(list.findItems(S(trigger), Qt::MatchExactly).value(0));
        return Click(wizard, QWizard::NextButton);
    }

    // Weekly on Monday and Friday at 2:30, starting today.
    static TScheduledTask WeeklyTask(const QString& name)
    {
        TScheduledTask task;
        task.Name = name;
        task.ApplicationName = S("/bin/true");
        task.Creator = S("ann");
        task.Trigger.Kind = TTriggerKind::Weekly;
        task.Trigger.BeginDate = QDate::currentDate();
        task.Trigger.StartTime = QTime(2, 30);
        task.Trigger.WeekDays = week_day::Monday | week_day::Friday;
        return task;
    }

    static inline std::unique_ptr<test::TCronTestUser> FUser;
    std::unique_ptr<TCronTaskScheduler> FScheduler;
};

}  // namespace

TEST_F(TaskWindowsTest, EachWizardPageLetsTheUserOnOnlyWhenComplete)
{
    auto wizard = ShownWizard();
    EXPECT_EQ(wizard->windowTitle(), S("Scheduled task wizard"));
    EXPECT_EQ(wizard->buttonText(QWizard::NextButton), S("&Next >"));
    // The first page is complete with its defaults.
    EXPECT_TRUE(NextEnabled(*wizard)) << "Custom Data";
    wizard->next();
    ASSERT_EQ(wizard->currentId(), TNewTaskWizard::TaskNamePage);
    // Eleven triggers are offered, and the first is preselected.
    EXPECT_EQ(Control<QListWidget>(*wizard, "lbTriggers").count(), 11);
    EXPECT_EQ(Control<QListWidget>(*wizard, "lbTriggers").currentRow(), 0);
    EXPECT_FALSE(NextEnabled(*wizard)) << "no name";
    Control<QLineEdit>(*wizard, "edtTaskName").setText(S("orders"));
    EXPECT_TRUE(NextEnabled(*wizard));
    Control<QListWidget>(*wizard, "lbTriggers").setCurrentRow(-1);
    EXPECT_FALSE(NextEnabled(*wizard)) << "no trigger";

    struct DetailsCase {
        const char* Trigger;
        const char* Box;  // the check box that completes the page
    };
    // Weekly needs at least one weekday ticked, and Monthly at least one month, before Next is
    // enabled.
    for (const DetailsCase& c : {DetailsCase{"Weekly", "chkFriday"}, DetailsCase{"Monthly", "chkMarch"}}) {
        EXPECT_EQ(NameAndTrigger(*wizard, S("orders"), c.Trigger), QString());
        ASSERT_EQ(wizard->currentId(), TNewTaskWizard::TriggerDetailsPage) << c.Trigger;
        EXPECT_FALSE(NextEnabled(*wizard)) << c.Trigger;
        Control<QCheckBox>(*wizard, c.Box).setChecked(true);
        EXPECT_TRUE(NextEnabled(*wizard)) << c.Trigger;
        Control<QCheckBox>(*wizard, c.Box).setChecked(false);
        wizard->back();
    }
    // These triggers are complete with their default details.
    for (const char* always : {"One time only", "Daily"}) {
        NameAndTrigger(*wizard, S("orders"), always);
        EXPECT_TRUE(NextEnabled(*wizard)) << always;
        wizard->back();
    }

    // An event trigger has no details: Next goes straight to the account,
    // and Back comes straight back.
    EXPECT_EQ(NameAndTrigger(*wizard, S("orders"), "When I log on"), QString());
    ASSERT_EQ(wizard->currentId(), TNewTaskWizard::AccountInfoPage);
    // The account defaults to the test user's name.
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtUserName").text(), FUser->Name());
    EXPECT_TRUE(NextEnabled(*wizard));
    // A name of blanks only counts as no name.
    Control<QLineEdit>(*wizard, "edtUserName").setText(S("  "));
    EXPECT_FALSE(NextEnabled(*wizard)) << "no user name";
    wizard->back();
    EXPECT_EQ(wizard->currentId(), TNewTaskWizard::TaskNamePage);
    // The wizard never finished, so nothing was written.
    EXPECT_EQ(Crontab(), ForeignLines);
}

TEST_F(TaskWindowsTest, AWeeklyTaskOnTwoDaysMadeThroughThePagesReadsBackEqual)
{
    auto wizard = ShownWizard(S("/usr/bin/env"));
    Control<QLineEdit>(*wizard, "edtParameters").setText(S("--quiet \"two words\""));
    Control<QLineEdit>(*wizard, "edtCreator").setText(S("ann"));
    Control<QLineEdit>(*wizard, "edtComments").setText(S("Orders of the week"));
    wizard->next();
    EXPECT_EQ(NameAndTrigger(*wizard, S("orders weekly"), "Weekly"), QString());
    Control<QTimeEdit>(*wizard, "dtpStartTime").setTime(QTime(2, 30));
    // Every second week, which the expected task below carries as Interval 2.
    Control<QSpinBox>(*wizard, "spnWeeks").setValue(2);
    Control<QCheckBox>(*wizard, "chkMonday").setChecked(true);
    Control<QCheckBox>(*wizard, "chkFriday").setChecked(true);
    wizard->next();
    // The details page leads to the account page, and the account page to the finish page.
    wizard->next();
    ASSERT_EQ(wizard->currentId(), TNewTaskWizard::FinishPage);

    // Built field by field from what the pages were given, with the account taken from the test
    // user.
    TScheduledTask expected;
    expected.Name = S("orders weekly");
    expected.ApplicationName = S("/usr/bin/env");
    expected.Parameters = S("--quiet \"two words\"");
    expected.Comment = S("Orders of the week");
    expected.Creator = S("ann");
    expected.AccountName = FUser->Name();
    expected.Trigger.Kind = TTriggerKind::Weekly;
    expected.Trigger.BeginDate = QDate::currentDate();
    expected.Trigger.StartTime = QTime(2, 30);
    expected.Trigger.Interval = 2;
    expected.Trigger.WeekDays = week_day::Monday | week_day::Friday;
    EXPECT_EQ(Control<QLabel>(*wizard, "lblFinishTaskName").text(), expected.Name);
    // The finish page summarizes the trigger in the same words as TriggerString.
    EXPECT_EQ(Control<QLabel>(*wizard, "lblFinishTrigger").text(), TriggerString(expected.Trigger));

    EXPECT_EQ(Click(*wizard, QWizard::FinishButton), QString());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    const auto read = FScheduler->FindTask(expected.Name);
    ASSERT_TRUE(read.has_value());
    // The trigger text read back is printed when the definitions differ.
    EXPECT_TRUE(read->SameDefinition(expected)) << read->TriggerText.toStdString();
    // The new block follows the foreign lines, which stay first.
    EXPECT_TRUE(Crontab().startsWith(ForeignLines)) << Crontab().toStdString();
}

TEST_F(TaskWindowsTest, TriggersCronCannotRunAreOfferedButRefusedOnFinish)
{
    auto wizard = ShownWizard();
    wizard->next();
    NameAndTrigger(*wizard, S("at logon"), "When I log on");
    wizard->next();
    ASSERT_EQ(wizard->currentId(), TNewTaskWizard::FinishPage);
    TTaskTrigger logon;
    logon.Kind = TTriggerKind::AtLogon;
    // Finish shows the scheduler's own refusal and leaves the wizard open.
    EXPECT_EQ(Click(*wizard, QWizard::FinishButton), FScheduler->CheckTrigger(logon));
    EXPECT_EQ(FScheduler->CheckTrigger(logon), S("Cron cannot run a task \"At log on\": choose a time schedule or the system start."));
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(Crontab(), ForeignLines);
}

TEST_F(TaskWindowsTest, BadTaskNamesAndAnExistingNameKeepTheWizardOnItsPage)
{
    // A task named orders already exists, so the last case meets a real duplicate.
    FScheduler->SaveTask(WeeklyTask(S("orders")));
    const QString before = Crontab();
    struct NameCase {
        QString Name;
        QString Message;
    };
    // Quotes, semicolons and line breaks are refused, since each could change the crontab line
    // built from the name.
    const QString refused = S(" cannot hold quotes, semicolons or line breaks.");
    // In the message, the line break in the fourth name shows as a blank. For the existing name,
    // Click answers No by default, so the wizard stays.
    const NameCase cases[] = {
        {S("say \"hi\""), S("The task name \"say \"hi\"\"") + refused},
        {S("it's"), S("The task name \"it's\"") + refused},
        {S("a; rm -rf ~"), S("The task name \"a; rm -rf ~\"") + refused},
        {S("two\n* * * * * id"), S("The task name \"two * * * * * id\"") + refused},
        {S("orders"), S("A task with the name orders already exists.  Do you want to replace it?")},
    };
    for (const NameCase& c : cases) {
        auto wizard = ShownWizard();
        wizard->next();
        EXPECT_EQ(NameAndTrigger(*wizard, c.Name, "Daily"), c.Message) << c.Name.toStdString();
        EXPECT_EQ(wizard->currentId(), TNewTaskWizard::TaskNamePage) << c.Name.toStdString();
    }
    // No refused name wrote anything.
    EXPECT_EQ(Crontab(), before);

    // Yes replaces the task of that name, and only it.
    auto wizard = ShownWizard();
    wizard->next();
    Control<QLineEdit>(*wizard, "edtTaskName").setText(S("orders"));
    // Row 1 is the trigger that the check below finds as Daily.
    Control<QListWidget>(*wizard, "lbTriggers").setCurrentRow(1);
    EXPECT_EQ(Click(*wizard, QWizard::NextButton, QMessageBox::Yes), S("A task with the name orders already exists.  Do you want to replace it?"));
    ASSERT_EQ(wizard->currentId(), TNewTaskWizard::TriggerDetailsPage);
    wizard->next();
    wizard->next();
    EXPECT_EQ(Click(*wizard, QWizard::FinishButton), QString());
    // Replacing left one task, not two.
    EXPECT_EQ(FScheduler->Tasks().size(), 1);
    EXPECT_EQ(FScheduler->FindTask(S("orders"))->Trigger.Kind, TTriggerKind::Daily);
    EXPECT_TRUE(Crontab().startsWith(ForeignLines)) << Crontab().toStdString();
}

namespace {

// A script that writes who ran it into "ran" beside itself.
QString WhoRanScript(const test::TCronTestUser& user, const QString& name)
{
    // The script lives in the test user's home. Its body writes `id -un` into "ran" beside the
    // script. The permissions let others read and run it.
    const QString path = user.HomePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\nid -un > \"$(dirname \"$0\")/ran\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                        | QFileDevice::ExeOther);
    user.GiveHomeToUser();
    return path;
}

QTreeWidgetItem* Row(const QTreeWidget& list, const QString& name)
{
    // Column 0 holds the task name; the result is null when no row matches.
    return list.findItems(name, Qt::MatchExactly, 0).value(0);
}

// Refreshes the list until the task's last run shows.
bool WaitForLastRun(QWidget& form, const QString& name)
{
    auto& list = FindControl<QTreeWidget>(form, S("lvTasks"));
    // Each try refreshes the list, then waits for a last run other than Never (column 3) and a
    // status other than Running (column 4).
    return test::WaitUntil([&] {
        FindControl<QAction>(form, S("actRefresh")).trigger();
        const QTreeWidgetItem* row = Row(list, name);
        return row && row->text(3) != S("Never") && row->text(4) != S("Running");
    });
}

}  // namespace

TEST_F(TaskWindowsTest, TheListShowsRunsEditsAndDeletesOnlyItsOwnTasks)
{
    // Saved first, so withOther is the crontab that the later edit and delete must leave as a
    // prefix.
    FScheduler->SaveTask(WeeklyTask(S("other")));
    const QString withOther = Crontab();
    TScheduledTask orders = WeeklyTask(S("orders"));
    // The file name has blanks, an apostrophe, quotes and "%" (cron turns an unescaped "%" into a
    // line break), which the task's command line must carry through unchanged.
    orders.ApplicationName = WhoRanScript(*FUser, S("who ran it's 100% \"x\".sh"));
    FScheduler->SaveTask(orders);

    TTaskListForm form(FUser->Scheduler());
    form.show();
    EXPECT_EQ(form.windowTitle(), S("Task Scheduler"));
    EXPECT_EQ(Control<QLabel>(form, "lblHeader").text(), S(" Scheduled tasks on ") + QSysInfo::machineHostName());
    auto& list = Control<QTreeWidget>(form, "lvTasks");
    // The foreign half block is not counted as a task.
    ASSERT_EQ(list.topLevelItemCount(), 2) << "the half block of someone else is no task";
    QTreeWidgetItem* row = Row(list, S("orders"));
    ASSERT_NE(row, nullptr);
    const auto read = FScheduler->FindTask(S("orders"));
    EXPECT_EQ(row->text(1), TriggerString(orders.Trigger));
    EXPECT_EQ(row->text(2), RunTimeText(read->NextRunTime));
    EXPECT_EQ(row->text(3), S("Never"));
    EXPECT_EQ(row->text(4), S("Has not run"));
    EXPECT_EQ(row->text(5), S("ann"));
    // Run, Delete and Properties stay disabled until a row is selected.
    for (const char* action : {"actRun", "actDelete", "actProperties"})
        EXPECT_FALSE(Control<QAction>(form, action).isEnabled()) << action;
    row->setSelected(true);
    for (const char* action : {"actRun", "actDelete", "actProperties"})
        EXPECT_TRUE(Control<QAction>(form, action).isEnabled()) << action;

    Control<QAction>(form, "actRun").trigger();
    ASSERT_TRUE(WaitForLastRun(form, S("orders")));
    QFile ran(FUser->HomePath(S("ran")));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The script ran as the crontab's owner.
    EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(), FUser->Name());
    // After the run, the status returns to Ready.
    EXPECT_EQ(Row(list, S("orders"))->text(4), S("Ready"));

    // The properties dialog edits the task; the list follows.
    Row(list, S("orders"))->setSelected(true);
    QString caption;
    // Edits the dialog and confirms it with Ok.
    const test::TModalWatcher edit([&](QWidget& dialog) {
        caption = dialog.windowTitle();
        Control<QTimeEdit>(dialog, "dtpStartTime").setTime(QTime(23, 45));
        Control<QCheckBox>(dialog, "chkSunday").setChecked(true);
        Control<QLineEdit>(dialog, "edtParameters").setText(S("--all"));
        Control<QDialogButtonBox>(dialog, "bbButtons").button(QDialogButtonBox::Ok)->click();
    });
    Control<QAction>(form, "actProperties").trigger();
    EXPECT_EQ(caption, S("orders Properties"));
    TScheduledTask edited = orders;
    // The saved task now carries the account name that the dialog filled in.
    edited.AccountName = FUser->Name();
    edited.Parameters = S("--all");
    edited.Trigger.StartTime = QTime(23, 45);
    edited.Trigger.WeekDays |= week_day::Sunday;
    EXPECT_TRUE(FScheduler->FindTask(S("orders"))->SameDefinition(edited));
    EXPECT_EQ(Row(list, S("orders"))->text(1), TriggerString(edited.Trigger));
    // The other task's trigger is untouched.
    EXPECT_TRUE(FScheduler->FindTask(S("other"))->Trigger == WeeklyTask(S("other")).Trigger);
    EXPECT_TRUE(Crontab().startsWith(withOther)) << Crontab().toStdString();

    // Delete asks, and takes only that task's block.
    Row(list, S("orders"))->setSelected(true);
    QString question;
    const test::TModalWatcher confirm([&](QWidget& modal) {
        // dynamic_cast on a reference throws if the modal is not a message box.
        auto& box = dynamic_cast<QMessageBox&>(modal);
        question = box.text();
        box.button(QMessageBox::Yes)->click();
    });
    Control<QAction>(form, "actDelete").trigger();
    EXPECT_EQ(question, S("Are you sure you want to delete the selected task(s)?"));
    // Deleting takes exactly the block that saving orders added.
    EXPECT_EQ(Crontab(), withOther);
    EXPECT_EQ(list.topLevelItemCount(), 1);
}

TEST_F(TaskWindowsTest, CancelInThePropertiesDialogChangesNothing)
{
    FScheduler->SaveTask(WeeklyTask(S("orders")));
    const QString before = Crontab();
    // The dialog gets the task as read back from the crontab.
    TPropsDlg dialog(*FScheduler, *FScheduler->FindTask(S("orders")));
    dialog.show();
    Control<QComboBox>(dialog, "cbbSchedule").setCurrentIndex(1);
    Control<QLineEdit>(dialog, "edtApplication").setText(S("/bin/false"));
    // Rejecting after changing the schedule and application must write nothing.
    dialog.reject();
    EXPECT_EQ(Crontab(), before);
}

TEST_F(TaskWindowsTest, WithoutCronTheWindowsSaySoAndTheCrontabStays)
{
    // With an empty PATH the crontab program cannot be found.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    QString text;
    {
        // The watcher is scoped to the block, so it answers only the message raised while the form
        // is made.
        const test::TModalWatcher box([&](QWidget& modal) { text = test::TakeMessageBoxText(modal); });
        TTaskListForm form(FUser->Scheduler());
        EXPECT_EQ(Control<QTreeWidget>(form, "lvTasks").topLevelItemCount(), 0);
    }
    // PATH is restored before the checks, so any later test sees the normal value.
    qputenv("PATH", path);
    EXPECT_TRUE(text.startsWith(S("crontab failed: the program \"crontab\" cannot be started"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(S("Scheduled tasks need cron installed."))) << text.toStdString();
    EXPECT_EQ(Crontab(), ForeignLines);
}

// The whole way from the window: the launcher of a saved SQLite session in
// a folder whose name has blanks, quotes and "%", scheduled through the
// wizard, run from the task list as the crontab's owner.
TEST_F(TaskWindowsTest, CreateAndScheduleMakesTheLauncherATaskThatRunsTheSession)
{
    // The folder name has blanks, quotes and "%", all of which the launcher path must survive.
    const QString jobFolder = FUser->HomePath(S("job 100% it's \"x\""));
    const test::TExampleJob job = test::CopyExampleJob(jobFolder);
    const QString& database = job.Database;
    const QString& session = job.Session;

    TSqliteDBLogonOption target;
    target.Database = database;
    auto options = std::make_unique<TLogonBatchOptions>();
    // target is a local, and it outlives the dialog that points at it.
    options->TargetDB = &target;
    options->Program = S(QUILLMAR_BINARY);
    TLogonBatchFileCreateDlg dialog(std::move(options), S("Session File"));
    dialog.SetSessionFile(session);
    dialog.show();
    // The launcher path the dialog proposes, which the wizard must receive as its application.
    const QString launcher = Control<QLineEdit>(dialog, "edtBatchFile").text();

    QString application;
    bool ran = false;
    // Made inside the wizard's callback, so it answers the task list that opens after the wizard.
    // It lives outside, so it outlives that callback.
    std::unique_ptr<test::TModalWatcher> inList;
    const test::TModalWatcher inWizard([&](QWidget& modal) {
        auto& wizard = dynamic_cast<TNewTaskWizard&>(modal);
        FUser->GiveHomeToUser();
        application = Control<QLineEdit>(wizard, "edtApplication").text();
        wizard.next();
        NameAndTrigger(wizard, S("orders daily"), "Daily");
        wizard.next();
        wizard.next();
        EXPECT_EQ(Click(wizard, QWizard::FinishButton), QString());
        inList = std::make_unique<test::TModalWatcher>([&](QWidget& list) {
            QTreeWidgetItem* row = Row(Control<QTreeWidget>(list, "lvTasks"), S("orders daily"));
            if (row) {
                row->setSelected(true);
                Control<QAction>(list, "actRun").trigger();
                ran = WaitForLastRun(list, S("orders daily"));
            }
            // The list is closed whether or not the row was found; ran stays false if it was not.
            static_cast<QDialog&>(list).accept();
        });
    });
    // The click opens the wizard and then the task list, both modal, each answered by its watcher.
    Control<QPushButton>(dialog, "btnCreateAndSchedule").click();
    EXPECT_TRUE(dialog.Result());
    EXPECT_EQ(application, launcher);
    ASSERT_TRUE(ran) << Crontab().toStdString();
    EXPECT_EQ(FScheduler->FindTask(S("orders daily"))->ApplicationName, launcher);

    QFile log(jobFolder + S("/orders.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no run log";
    const QString logText = QString::fromUtf8(log.readAll());
    // The session's run log reports six converted records.
    EXPECT_TRUE(logText.contains(S("Total Convert Records: 6"))) << logText.toStdString();
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = database;
    connection->Open();
    auto query = connection->CreateQuery();
    query->SetSQL(S("select count(*) from ORDERS"));
    query->Open();
    // The database holds the six orders rows the session wrote.
    EXPECT_EQ(query->Value(0).AsString(), S("6"));
}

/*
 * Drives the main window through its named actions the way a user would, with TModalWatcher
 * objects answering each dialog or message box that an action opens and blocks on. The fixture
 * logs on to a SQLite file in a temporary directory through the logon dialog. It can also arm a
 * second watcher for whatever modal follows the logon. Tests check action enabled states against
 * ActionEnabled before and after logon, window titles, the object tree, query and table-design
 * windows, tab-strip menus and the start dialog's registry switch. A watcher must exist before its
 * trigger, since the trigger returns only after the modal closes.
 */
#include "access/DbScript.h"
#include "connection/DBObjectFactory.h"
#include "foundation/UserRegistry.h"
#include "support/Utf8Text.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "ui/CreateTableDlg.h"
#include "ui/CreateTableDriver.h"
#include "ui/DBLogonForm.h"
#include "ui/FindControl.h"
#include "ui/FormManager.h"
#include "ui/MainActions.h"
#include "ui/MainForm.h"
#include "ui/PanDBGrid.h"
#include "ui/SqlForm.h"
#include "ui/ModalWatcher.h"
#include "ui/SqliteLogon.h"
#include "ui/StartTaskDlg.h"
#include "tasks/BatchFileCreator.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

using quillmar::test::S;

class MainFormTest : public ::testing::Test {
protected:
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("Oracle"));
    // Declared before database so the temporary directory exists when database's initializer asks
    // it for a path; member order sets initialization order.
    test::TempDir dir;
    QString database = dir.FilePath(S("main.db"));

    // Logs on to the SQLite file in the logon dialog the main window opens;
    // the next modal window after it goes to `next`.
    std::unique_ptr<test::TModalWatcher> LogOnWhenAsked(std::function<void(QWidget&)> next = {})
    {
        // Captures next by value because the lambda runs later, inside the logon dialog's own
        // event loop, after this call has returned.
        return std::make_unique<test::TModalWatcher>([this, next](QWidget& dialog) {
            // ASSERT_NE inside a void lambda only returns from the lambda, leaving a dialog of the
            // wrong type unfilled.
            ASSERT_NE(dynamic_cast<TDBLogonForm*>(&dialog), nullptr) << dialog.objectName().toStdString();
            if (next)
                FNext = std::make_unique<test::TModalWatcher>(next);
            test::FillSqliteLogon(dialog, database);
        });
    }
    // Kept on the fixture so a test can poll whether the follow-up window was seen; each logon
    // answered with a follow-up replaces it.
    std::unique_ptr<test::TModalWatcher> FNext;

    static QAction& Action(const TMainForm& form, const char* name) { return FindControl<QAction>(form, S(name)); }

    // The enabled state of every action against the rule for the state.
    static void ExpectActionStates(const TMainForm& form, bool loggedOn)
    {
        // Only direct children are checked and nameless actions are skipped; every named one must
        // match ActionEnabled for the given state.
        for (const QAction* action : form.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
            if (action->objectName().isEmpty())
                continue;
            EXPECT_EQ(action->isEnabled(), ActionEnabled(action->objectName(), loggedOn))
                << action->objectName().toStdString() << (loggedOn ? " logged on" : " logged off");
        }
    }
};

}  // namespace

TEST_F(MainFormTest, ActionsFollowLogonAndLogoffAndLogoffClosesEveryChildWindow)
{
    TMainForm form(*factory);
    EXPECT_EQ(form.windowTitle(), S("Quillmar"));
    ExpectActionStates(form, false);
    // Spot checks by name on top of the general rule, so a rule change that flips one of these
    // still fails here.
    for (const char* name : {"actLogon", "actExit", "actSettings", "actScheduledTasks", "actDatabaseInfo", "actAbout"})
        EXPECT_TRUE(Action(form, name).isEnabled()) << name;
    for (const char* name : {"actLogoff", "actImport1To1", "actSqlQuery", "actOpen1To1Session", "actCreateBatchFile", "actSelectTask"})
        EXPECT_FALSE(Action(form, name).isEnabled()) << name;

    // Must exist before the trigger: the trigger blocks in the logon dialog until the watcher's
    // timer fills it from inside that dialog's loop.
    const auto logon = LogOnWhenAsked();
    Action(form, "actLogon").trigger();
    ASSERT_TRUE(form.IsLoggedOn());
    ExpectActionStates(form, true);
    EXPECT_FALSE(Action(form, "actLogon").isEnabled());
    EXPECT_TRUE(Action(form, "actLogoff").isEnabled());
    EXPECT_TRUE(Action(form, "actImport1To1").isEnabled());
    // Logged on, the title has no suffix, as in a freshly built window; only logoff or a failed
    // logon adds the Not Logged On suffix.
    EXPECT_EQ(form.windowTitle(), S("Quillmar"));

    // Two child windows with the same caption are both kept, so logoff has more than one to close.
    form.FormManager().AddForm(new QWidget, S(" Query"));
    form.FormManager().AddForm(new QWidget, S(" Query"));
    ASSERT_EQ(form.FormManager().FormCount(), 2);

    Action(form, "actLogoff").trigger();
    EXPECT_FALSE(form.IsLoggedOn());
    ExpectActionStates(form, false);
    EXPECT_EQ(form.windowTitle(), S("Quillmar -- Not Logged On"));
    // The count is polled while events are processed rather than read once, as the closing may
    // complete only through queued events.
    EXPECT_TRUE(test::WaitUntil([&] { return form.FormManager().FormCount() == 0; }));
}

TEST_F(MainFormTest, ViewTableDataOpensAQueryWindowOnTheSelectedTable)
{
    TMainForm form(*factory);
    const auto logon = LogOnWhenAsked();
    Action(form, "actLogon").trigger();
    ASSERT_TRUE(form.IsLoggedOn());
    // The table is made straight on the connection, without the tree knowing, so actRefresh is
    // what brings it into the tree.
    TDbScript(factory->Connection()).Execute(S("create table \"my items\" (id integer); insert into \"my items\" values (1), (2);"));
    FindControl<QAction>(form, S("actRefresh")).trigger();

    QString message;
    // Catches the message box of the first trigger; once it has acted it ignores every later
    // modal, so it leaves the query window alone.
    const test::TModalWatcher box([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
    FindControl<QAction>(form, S("actViewTableData")).trigger();
    EXPECT_EQ(message, S("Please select a table or view."));

    auto& tree = FindControl<QTreeWidget>(form, S("tvDBObjects"));
    // findItems searches nested levels by exact text; value(0) yields null if the table is
    // missing, and the window count check then fails.
    tree.setCurrentItem(tree.findItems(S("my items"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    FindControl<QAction>(form, S("actViewTableData")).trigger();
    ASSERT_EQ(form.FormManager().FormCount(), 1);
    auto& query = FindControl<TSqlForm>(form, S("TSqlForm"));
    EXPECT_EQ(query.Sql(), S("select * from \"my items\""));
    // The query runs in the background; the row count is read only after it stops, and both
    // inserted rows must come back.
    ASSERT_TRUE(test::WaitUntil([&] { return !query.IsRunning(); }));
    EXPECT_EQ(FindControl<TPanDBGrid>(query, S("grdResult")).model()->rowCount(), 2);

    Action(form, "actSqlQuery").trigger();
    // A blank query window is added beside the table's one, giving two windows.
    EXPECT_EQ(form.FormManager().FormCount(), 2);
    Action(form, "actLogoff").trigger();
    // Logoff also empties the object tree.
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(MainFormTest, CreateTableMakesATableTheTreeThenShowsAndViewTableStructShowsIt)
{
    TMainForm form(*factory);
    const auto logon = LogOnWhenAsked();
    Action(form, "actLogon").trigger();
    ASSERT_TRUE(form.IsLoggedOn());
    auto& tree = FindControl<QTreeWidget>(form, S("tvDBObjects"));

    QString created;
    // Replaces the dialog's design with a table named new items, an id integer column and a label
    // column of blank type, then presses OK.
    const test::TModalWatcher design([&](QWidget& modal) {
        auto* dialog = dynamic_cast<TCreateTableDlg*>(&modal);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return;
        TCreateTableDesign wanted = dialog->Design();
        wanted.SetTableName(S("new items"));
        wanted.LoadFromFields(TNameValueList::FromLines({S("id=integer"), S("label=")}));
        dialog->SetDesign(wanted);
        const test::TOkAnswer answer = test::PressOk(*dialog);
        // The check below expects the answer's two texts together to read exactly Table created.
        created = answer.Message + answer.Box;
        // If the dialog is still open after OK, rejecting it lets the trigger return instead of
        // blocking the test.
        if (dialog->isVisible())
            dialog->reject();
    });
    FindControl<QAction>(form, S("actCreateTable")).trigger();
    EXPECT_EQ(created, S("Table created."));
    // The tree shows the name with its space turned into an underscore, and exactly one match is
    // required.
    const QList<QTreeWidgetItem*> shown = tree.findItems(S("new_items"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(shown.size(), 1);

    tree.setCurrentItem(shown.first());
    QStringList columns;
    bool viewOnly = false;
    // A second watcher for the structure view: it lists the columns and takes a hidden Insert
    // Column button as the view-only mode.
    const test::TModalWatcher view([&](QWidget& modal) {
        if (auto* dialog = dynamic_cast<TCreateTableDlg*>(&modal)) {
            for (const TDesignColumn& column : dialog->Design().Columns)
                columns << column.Name;
            viewOnly = !FindControl<QToolButton>(*dialog, S("btnInsertColumn")).isVisible();
        }
        // Accepts whatever modal appears, even one that is not the dialog, so the trigger always
        // returns.
        static_cast<QDialog&>(modal).accept();
    });
    FindControl<QAction>(form, S("actViewTableStruct")).trigger();
    EXPECT_TRUE(view.Acted());
    EXPECT_EQ(columns, (QStringList{S("id"), S("label")}));
    EXPECT_TRUE(viewOnly);
}

TEST_F(MainFormTest, DatabaseInformationShowsOnlyTheTargetBlockAndCopiesIt)
{
    TMainForm form(*factory);
    const auto logon = LogOnWhenAsked();
    Action(form, "actLogon").trigger();
    ASSERT_TRUE(form.IsLoggedOn());
    QString title, text, tab;
    const test::TModalWatcher dialog([&](QWidget& modal) {
        title = modal.windowTitle();
        text = FindControl<QPlainTextEdit>(modal, S("memInfo")).toPlainText();
        tab = FindControl<QTabWidget>(modal, S("pgcInfo")).tabText(0);
        FindControl<QToolButton>(modal, S("btnCopy")).click();
        FindControl<QToolButton>(modal, S("btnClose")).click();
    });
    Action(form, "actDatabaseInfo").trigger();
    ASSERT_TRUE(dialog.Acted());
    EXPECT_EQ(title, S("Database Information"));
    EXPECT_EQ(tab, S(" Info"));
    // Only the target block is expected, starting with the SQLite file's path; no source block
    // appears, and the copy button puts the same text on the clipboard.
    EXPECT_TRUE(text.startsWith(S("[Target DB]\n") + database)) << text.toStdString();
    EXPECT_TRUE(text.contains(S("DB Type: SQLite"))) << text.toStdString();
    EXPECT_FALSE(text.contains(S("[Source DB]")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_F(MainFormTest, AFailedLogonLeavesTheWindowLoggedOff)
{
    TMainForm form(*factory);
    // Rejecting the logon dialog stands for a failed logon; the window must keep the logged-off
    // actions and title.
    const test::TModalWatcher cancel([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    Action(form, "actLogon").trigger();
    EXPECT_TRUE(cancel.Acted());
    EXPECT_FALSE(form.IsLoggedOn());
    ExpectActionStates(form, false);
    EXPECT_EQ(form.windowTitle(), S("Quillmar -- Not Logged On"));
}

TEST_F(MainFormTest, EntriesOfWindowsStillToComeSaySoInAMessageBox)
{
    TMainForm form(*factory);
    const auto logon = LogOnWhenAsked();
    Action(form, "actLogon").trigger();
    ASSERT_TRUE(form.IsLoggedOn());
    for (const QString& name : ActionsNotAvailableYet()) {
        QAction& action = FindControl<QAction>(form, name);
        QString text;
        // A fresh watcher each round, since a watcher acts on one modal only.
        const test::TModalWatcher box([&](QWidget& modal) { text = test::TakeMessageBoxText(modal); });
        action.trigger();
        // The box text must be the one NotAvailableYetMessage builds from the action's own
        // caption.
        EXPECT_EQ(text, NotAvailableYetMessage(action.text())) << name.toStdString();
        EXPECT_TRUE(text.contains(S("is not available yet"))) << name.toStdString();
    }
}

TEST_F(MainFormTest, StartingLogsOnThenOffersTheStartDialogUntilSwitchedOff)
{
    // 0 lets the start dialog show on this first run; ticking its checkbox is expected to store -1
    // under the same name.
    WriteRegistryString(registry_keys::Quillmar, S("NotShowLaunch"), S("0"));
    QString shown;
    // Records which dialog came, ticks the do-not-show box only on the start dialog and rejects
    // any dialog so the flow goes on.
    const auto switchOff = [&](QWidget& dialog) {
        shown = dialog.objectName() + S(" ") + dialog.windowTitle();
        if (dynamic_cast<TStartTaskDlg*>(&dialog))
            FindControl<QCheckBox>(dialog, S("chkNotShowOnStart")).setChecked(true);
        static_cast<QDialog&>(dialog).reject();
    };
    {
        TMainForm form(*factory);
        const auto logon = LogOnWhenAsked(switchOff);
        // Showing the window is what asks for the logon here; no action is triggered.
        form.show();
        // FNext exists only once the logon dialog has been answered, so both its existence and
        // Acted are waited for.
        ASSERT_TRUE(test::WaitUntil([&] { return FNext && FNext->Acted(); }));
        EXPECT_EQ(shown, S("TStartTaskDlg Start a task - Quillmar"));
        EXPECT_TRUE(form.IsLoggedOn());
        EXPECT_EQ(ReadRegistryString(registry_keys::Quillmar, S("NotShowLaunch")), S("-1"));
    }
    // The first window is gone at the block's end; disconnecting and dropping its watcher makes
    // the second start begin logged off with no leftover watcher.
    factory->Logon().Disconnect();
    FNext.reset();
    shown.clear();

    // The next start logs on and shows no start dialog; one would open
    // within the same step as the logon.
    TMainForm form(*factory);
    const auto logon = LogOnWhenAsked(switchOff);
    form.show();
    ASSERT_TRUE(test::WaitUntil([&] { return form.IsLoggedOn(); }));
    // One more round of events gives a start dialog the chance to appear; the stored -1 must keep
    // it away, leaving shown empty.
    QApplication::processEvents();
    EXPECT_EQ(shown, QString());
}

TEST_F(MainFormTest, ClosingTheLastChildWindowHidesTheTabStrip)
{
    TMainForm form(*factory);
    // Shown so the tab strip's visibility reflects its own state, not a hidden parent.
    form.show();
    TDBConvertFormManager& manager = form.FormManager();
    QMdiSubWindow& first = manager.AddForm(new QWidget, S(" Query"));
    QMdiSubWindow& second = manager.AddForm(new QWidget, S(" a.sql"));
    ASSERT_NE(manager.TabStrip(), nullptr);
    EXPECT_TRUE(manager.TabStrip()->isVisible());
    EXPECT_EQ(manager.TabStrip()->count(), 2);

    // With one window left the strip stays visible; only closing the last one hides it.
    second.close();
    ASSERT_TRUE(test::WaitUntil([&] { return manager.FormCount() == 1; }));
    EXPECT_TRUE(manager.TabStrip()->isVisible());
    first.close();
    ASSERT_TRUE(test::WaitUntil([&] { return manager.FormCount() == 0; }));
    EXPECT_TRUE(test::WaitUntil([&] { return !manager.TabStrip()->isVisible(); }));
}

TEST_F(MainFormTest, CreateBatchFileOpensTheDialogEmptyOverTheConnectionLoggedOn)
{
    TMainForm form(*factory);
    // No source logon and the factory's logon as the target, so the dialog shows only a target
    // type.
    const TLogonBatchFileCreator creator(static_cast<TDBLogon*>(nullptr), &factory->Logon());
    form.SetBatchFileCreator(creator);
    const auto logon = LogOnWhenAsked();
    Action(form, "actLogon").trigger();
    ASSERT_TRUE(form.IsLoggedOn());
    QStringList shown;
    const test::TModalWatcher dialog([&](QWidget& modal) {
        shown << modal.windowTitle() << FindControl<QLabel>(modal, S("lblDestDBType")).text();
        for (const char* name : {"edtSessionFile", "edtLogFile", "edtBatchFile"})
            shown << FindControl<QLineEdit>(modal, S(name)).text();
        static_cast<QDialog&>(modal).reject();
    });
    Action(form, "actCreateBatchFile").trigger();
    // Expected: the title, the target type label, and the session, log and batch file fields all
    // empty.
    EXPECT_EQ(shown, QStringList({S("Create Batch File"), S("SQLite (Target DB)"), QString(), QString(), QString()}));
}

TEST_F(MainFormTest, ATabsMenuClosesOrRenamesThatTabsWindow)
{
    TMainForm form(*factory);
    TDBConvertFormManager& manager = form.FormManager();
    manager.AddForm(new QWidget, S(" Query"));
    QMdiSubWindow& second = manager.AddForm(new QWidget, S(" a.sql"));
    manager.AddForm(new QWidget, S(" b.sql"));
    QTabBar& strip = *manager.TabStrip();
    EXPECT_EQ(strip.contextMenuPolicy(), Qt::CustomContextMenu);

    struct RenameCase {
        const char* Typed;
        bool Accept;
        const char* Expected;
    };
    // The cases run in order on the same tab: the blank and cancelled cases expect the name orders
    // left by the first case.
    const RenameCase renames[] = {
        {"  orders  ", true, "orders"},  // trimmed
        {"   ", true, "orders"},         // blank: the name stays
        {"other", false, "orders"},      // Cancel
    };
    for (const RenameCase& rename : renames) {
        // A new menu per case, built for tab index 1, the a.sql window; it must hold Close then
        // Rename.
        const std::unique_ptr<QMenu> menu = manager.TabMenu(1);
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions().at(0)->text(), S("Close"));
        EXPECT_EQ(menu->actions().at(1)->text(), S("Rename"));
        QString current;
        // Fills the rename dialog, reading the current name it shows, and presses OK or Cancel per
        // case.
        test::TModalWatcher watcher([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), S("Rename Tab Name"));
            current = FindControl<QLabel>(dialog, S("lblCurrentNameValue")).text();
            FindControl<QLineEdit>(dialog, S("edtNewName")).setText(S(rename.Typed));
            auto& buttons = FindControl<QDialogButtonBox>(dialog, S("btnsOkCancel"));
            buttons.button(rename.Accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        menu->actions().at(1)->trigger();
        ASSERT_TRUE(watcher.Acted()) << rename.Typed;
        EXPECT_EQ(strip.tabText(1), S(rename.Expected)) << rename.Typed;
        // A rename changes both the tab text and the child window's title.
        EXPECT_EQ(second.windowTitle(), S(rename.Expected)) << rename.Typed;
    }
    EXPECT_EQ(strip.tabText(0), S(" Query"));

    // Close acts on the tab clicked, not on the window in front before.
    manager.TabMenu(2);
    manager.TabMenu(1)->actions().at(0)->trigger();
    ASSERT_TRUE(test::WaitUntil([&] { return manager.FormCount() == 2; }));
    EXPECT_EQ(strip.count(), 2);
    EXPECT_EQ(strip.tabText(0), S(" Query"));
    EXPECT_EQ(strip.tabText(1), S(" b.sql"));
}

TEST_F(MainFormTest, ToolbarDropDownsOfferBothImportsAndBothSessionKinds)
{
    TMainForm form(*factory);
    const auto logon = LogOnWhenAsked();
    Action(form, "actLogon").trigger();
    ASSERT_TRUE(form.IsLoggedOn());

    struct DropDown {
        const char* Button;
        const char* First;
        const char* Second;
    };
    for (const DropDown& dropDown : {DropDown{"actImportJson", "actImport1To1", "actImportNTo1"},
                                     DropDown{"actOpenSession", "actOpen1To1Session", "actOpenNTo1Session"}}) {
        QAction& buttonAction = Action(form, dropDown.Button);
        EXPECT_TRUE(buttonAction.isEnabled()) << dropDown.Button;
        // The toolbar button for the action must carry a menu holding exactly the two choices in
        // this order.
        auto& button = *qobject_cast<QToolButton*>(FindControl<QToolBar>(form, S("tbMain")).widgetForAction(&buttonAction));
        ASSERT_NE(button.menu(), nullptr) << dropDown.Button;
        EXPECT_EQ(button.menu()->actions(), (QList<QAction*>{&Action(form, dropDown.First), &Action(form, dropDown.Second)}));

        // The button itself does the first choice.
        bool firstDone = false;
        // Connected for this round only and disconnected after, so the second drop-down's check is
        // not fed by the first.
        const auto connection = QObject::connect(&Action(form, dropDown.First), &QAction::triggered, [&] { firstDone = true; });
        // Closes whatever window the first choice opens, so the trigger returns.
        test::TModalWatcher closeWhatOpens([](QWidget& window) { window.close(); });
        buttonAction.trigger();
        QObject::disconnect(connection);
        EXPECT_TRUE(firstDone) << dropDown.Button;
    }
}

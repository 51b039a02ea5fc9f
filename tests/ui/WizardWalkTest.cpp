/*
 * Drives the one-file and folder JSON import wizards end to end through their widgets, the way a
 * user would. Each test starts a wizard from a menu action or the start dialog, answers the modal
 * dialogs that open before it, then moves through its pages with Next and Back and reads back what
 * they show. Walk chains modal watchers so that each dialog is answered in turn and the first
 * window after them goes to the test's lambda; CloseWizard then rejects whichever wizard page is
 * visible. The fixture logs the form on to a SQLite file in a temporary folder, and the import
 * tests query that file directly. The last test builds a wizard without the form, saves its
 * session, and runs the program unattended on that session and on a hand-written one to compare
 * the resulting tables.
 */
#include "SourcePageMessages.h"
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "connection/DBObjectFactory.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"
#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "session/FolderChoiceOptions.h"
#include "session/JsonSourceOptions.h"
#include "session/SourceSetOptions.h"
#include "support/ProcessRunner.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "ui/CreateTableDlg.h"
#include "ui/CreateTableDriver.h"
#include "ui/FindControl.h"
#include "ui/MainForm.h"
#include "ui/ModalWatcher.h"
#include "ui/SessionManager.h"
#include "ui/SqliteLogon.h"
#include "ui/StartOptions.h"
#include "ui/source/JsonTreeModel.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/Wizard1To1.h"
#include "ui/wizard/WizardDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

using quillmar::test::S;

// One JSON object whose data.items array holds three objects, two of them with a nested b object.
// As a one-document file its tree root is "{}", the node picked on opening is "{}|data", and the
// rows label reads "1 Rows".
const QByteArray NestedDocument =
    R"({"data": {"items": [{"a": 1, "b": {"c": 2}}, {"a": 3, "d": 4}, {"a": 5, "b": {"c": 6}}]}})";

// The wizard window shown now with that object name, or nullptr.
QWidget* ShownPage(const QString& name)
{
    // The first visible top-level widget with that object name wins, so a hidden wizard page with
    // the same name, such as a source page left behind by Next, is skipped.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == name)
            return widget;
    return nullptr;
}

void Click(const QWidget& page, const char* button)
{
    // FindControl finds the button by object name under page. Go looks for the next page right
    // after this click returns.
    FindControl<QPushButton>(page, QLatin1String(button)).click();
}

// Goes on with Next or Back and answers the page shown then (nullptr when
// it is not the one expected).
QWidget* Go(const QWidget& page, const char* button, const QString& expected)
{
    Click(page, button);
    // nullptr means the expected page is not visible, for example when the page refused to move
    // on. Every caller checks for it before going further.
    return ShownPage(expected);
}

QString SelectedNode(const QWidget& page)
{
    const auto& tree = FindControl<QTreeView>(page, S("tvNodes"));
    // The tree's model is cast to TJsonTreeModel without a check. PathOf turns the current index
    // into a node path such as "{}|data", which is the same form the tests save as DataItem.
    return static_cast<const TJsonTreeModel*>(tree.model())->PathOf(tree.currentIndex());
}

// Waits until the JSON file page shows the rows of its value node.
bool RowsShown(const QWidget& page)
{
    const auto& rows = FindControl<QLabel>(page, S("lblRows"));
    // The label stays empty until the row count is filled in, so non-empty text marks the page as
    // ready. The result is false if WaitUntil gives up first.
    return test::WaitUntil([&] { return !rows.text().isEmpty(); });
}

// Ends the wizard from whichever of its pages is shown.
void CloseWizard()
{
    // dynamic_cast picks out the wizard dialogs among all top-level widgets. Only the first
    // visible one is rejected, and the loop returns right after it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* page = dynamic_cast<TWizardDlg*>(widget); page && page->isVisible()) {
            page->reject();
            return;
        }
}

// Each test gets a new temporary folder, target database and main form that is already logged on.
class WizardWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FForm.SetBatchFileCreator(FCreator);
        FForm.SetSessionObjectFactory(*FSessions);
        // The watcher is created before Logon so that it is in place when the logon dialog opens.
        // It fills that dialog with FDatabase, the file the tests later open directly to check
        // rows.
        const test::TModalWatcher logon([this](QWidget& dialog) { test::FillSqliteLogon(dialog, FDatabase); });
        FForm.Logon();
    }

    // Form actions are looked up by object name, such as "actImport1To1" or "actOpen1To1Session".
    QAction& Action(const char* name) { return FindControl<QAction>(FForm, QLatin1String(name)); }

    using TAct = std::function<void(QWidget& window)>;

    // Runs `start`, answers the dialogs that open first with `dialogs`, in
    // order, and hands the wizard page shown then to `walk`; the wizard is
    // closed afterwards.
    static void Walk(const std::function<void()>& start, const std::vector<TAct>& dialogs, const TAct& walk)
    {
        bool walked = false;
        // The watchers are held here so that each one stays alive until Walk returns. Their
        // callbacks capture step by value and everything else by reference; these locals outlive
        // start().
        std::vector<std::unique_ptr<test::TModalWatcher>> watchers;
        // A watcher for a dialog first installs the watcher for the next window and only then
        // answers its own dialog, because answering may open the next window before the callback
        // returns. With {ClickLink, ChooseFile}, step 0 answers the start dialog, step 1 the
        // file-type dialog, and step 2 hands the first wizard page to walk.
        std::function<void(size_t)> watch = [&](size_t step) {
            watchers.push_back(std::make_unique<test::TModalWatcher>([&, step](QWidget& window) {
                if (step < dialogs.size()) {
                    watch(step + 1);
                    dialogs[step](window);
                    return;
                }
                walk(window);
                walked = true;
                // The wizard is closed after walk so that the modal loop started by start() can
                // end and start() can return.
                CloseWizard();
            }));
        };
        watch(0);
        start();
        // If the chain stops early, for instance because a dialog never opened or pickRecent
        // rejected the start dialog, walk never runs and this check fails.
        EXPECT_TRUE(walked);
    }

    // "Select Convert Type": a file.
    static void ChooseFile(QWidget& dialog)
    {
        EXPECT_EQ(dialog.objectName(), S("TSelectSourceFileTypeDlg"));
        // rbFile chooses a single file as the source, and the Ok button of btnsOk then closes the
        // dialog.
        FindControl<QAbstractButton>(dialog, S("rbFile")).click();
        FindControl<QDialogButtonBox>(dialog, S("btnsOk")).button(QDialogButtonBox::Ok)->click();
    }

    // "Start a task": the link of that name.
    static TAct ClickLink(const char* name)
    {
        // The link name is captured as a pointer, so callers pass string literals that outlive the
        // returned act.
        return [name](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), S("TStartTaskDlg"));
            FindControl<QAbstractButton>(dialog, QLatin1String(name)).click();
        };
    }

    std::function<void()> Trigger(const char* action)
    {
        // The action fires only when Walk calls the returned function, which is after the first
        // watcher is in place.
        return [this, action] { Action(action).trigger(); };
    }

    std::function<void()> StartDialog()
    {
        return [this] { FForm.ShowStartDialog(); };
    }

    // A session of the convert type with its source options set by `set`.
    QString SaveSession(const char* convertType, const QString& fileName,
                        const std::function<void(TSourceSetOptions&)>& set)
    {
        // FromConvertType builds the options from a type name such as "JsonToTable" or
        // "JsonSetToTable". The session comes from the test's factory, set fills in its source
        // options, and the session is saved under fileName, which is returned so the caller keeps
        // the path.
        const auto session = FSessions->NewSession(*TConvertTypeOptions::FromConvertType(QLatin1String(convertType)));
        set(session->SourceSetOptions());
        session->Save(fileName);
        return fileName;
    }

    // Members are initialized in declaration order. FDir must come before FDatabase, and FTarget
    // before FForm, because FForm holds a reference to *FTarget.
    test::TempDir FDir;
    QString FDatabase = FDir.FilePath(S("target.db"));
    std::unique_ptr<TDBObjectFactory> FTarget = TDBObjectFactory::Create(S("Oracle"));
    std::unique_ptr<TJsonToDBSessionObjectFactory> FSessions = TJsonToDBSessionObjectFactory::Create();
    const TLogonBatchFileCreator FCreator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    TMainForm FForm{*FTarget};
};

TEST_F(WizardWalkTest, TheOneFileWizardReadsEachLayoutFromTheMenuAndTheStartDialog)
{
    ASSERT_TRUE(FForm.IsLoggedOn());
    // Name is the file written, Text its contents, and FromStartDialog picks the route to the
    // wizard. Root is the text of the tree's first row, Selected the node path picked on opening,
    // and Rows the row label. Three JSON lines give root "[]" and "3 Rows"; two pretty-printed
    // objects one after the other give "2 Rows".
    const struct {
        const char* Name;
        QByteArray Text;
        bool FromStartDialog;
        const char* Root;
        const char* Selected;
        const char* Rows;
    } cases[] = {
        {"document.json", NestedDocument, false, "{}", "{}|data", "1 Rows"},
        {"lines.json", "{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n", true, "[]", "[]", "3 Rows"},
        {"objects.json", "{\n  \"a\": 1,\n  \"b\": {\"c\": 2}\n}\n{\n  \"a\": 2\n}\n", false, "[]", "[]", "2 Rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = FDir.WriteFile(QLatin1String(c.Name), c.Text);
        // Collects any messages the source pages show during this case. The test expects none.
        const test::TSourcePageMessages messages;
        QStringList seen;
        const auto walk = [&](QWidget& page) {
            EXPECT_EQ(page.objectName(), S("TOpenJsonDlg"));
            FindControl<QLineEdit>(page, S("edtDataFile")).setText(file);
            EXPECT_TRUE(RowsShown(page));
            const auto& tree = FindControl<QTreeView>(page, S("tvNodes"));
            // Root, node and rows are recorded before Next and the node again after Back, so a
            // Back that resets the selection shows up as a different fourth entry.
            seen << tree.model()->index(0, 0).data().toString() << SelectedNode(page)
                 << FindControl<QLabel>(page, S("lblRows")).text();
            // Next leaves the page for the target; Back returns to it as it was.
            QWidget* target = Go(page, "btnNext", S("TSetTableDlg"));
            EXPECT_NE(target, nullptr);
            EXPECT_FALSE(page.isVisible());
            if (target) {
                // Back must bring back the same widget object, not a new copy of the page.
                EXPECT_EQ(Go(*target, "btnBack", S("TOpenJsonDlg")), &page);
            }
            seen << SelectedNode(page);
        };
        // Only the JSON lines case comes in through the start dialog's link, which adds one dialog
        // before the file-type choice.
        if (c.FromStartDialog)
            Walk(StartDialog(), {ClickLink("lnkWizard1To1"), ChooseFile}, walk);
        else
            Walk(Trigger("actImport1To1"), {ChooseFile}, walk);
        EXPECT_EQ(seen, (QStringList{QLatin1String(c.Root), QLatin1String(c.Selected), QLatin1String(c.Rows),
                                     QLatin1String(c.Selected)}));
        EXPECT_EQ(messages.Texts(), QStringList());
    }
}

// The whole one-file import as a user makes it: a file, a new table created
// from its sample, Append, the summary, the run, and the rows in a query
// window.
TEST_F(WizardWalkTest, TheOneFileWizardImportsIntoANewTableAndShowsItsRows)
{
    ASSERT_TRUE(FForm.IsLoggedOn());
    // Three JSON lines with the same two fields, ref and weight, so the target page's field grid
    // should end up with 2 rows.
    const QString file = FDir.WriteFile(S("shipments.json"), "{\"ref\": \"A1\", \"weight\": 2.5}\n"
                                                             "{\"ref\": \"A2\", \"weight\": 4}\n"
                                                             "{\"ref\": \"A3\", \"weight\": 0.75}\n");
    QString created;
    QString output;
    int viewedRows = -1;
    const auto walk = [&](QWidget& source) {
        FindControl<QLineEdit>(source, S("edtDataFile")).setText(file);
        ASSERT_TRUE(RowsShown(source));
        QWidget* target = Go(source, "btnNext", S("TSetTableDlg"));
        ASSERT_NE(target, nullptr);
        const auto& fields = FindControl<QTableWidget>(*target, S("grdFields"));
        ASSERT_TRUE(test::WaitUntil([&] { return fields.rowCount() == 2; }));
        {
            // The watcher lives only for the btnNewTable click, so it answers just the
            // create-table dialog. If another modal opens instead, such as a message box, its text
            // is taken so the walk can go on, and the expectation fails. created gets the proposed
            // name, which the test expects to be "shipments", matching shipments.json.
            const test::TModalWatcher createTable([&created](QWidget& modal) {
                auto* dialog = dynamic_cast<TCreateTableDlg*>(&modal);
                EXPECT_NE(dialog, nullptr);
                if (!dialog) {
                    test::TakeMessageBoxText(modal);
                    return;
                }
                created = dialog->GetTableName();
                test::PressOk(*dialog);
            });
            FindControl<QToolButton>(*target, S("btnNewTable")).click();
        }
        auto& loadType = FindControl<QComboBox>(*target, S("cbbLoadType"));
        // Load types are picked by their shown text. findText returns -1 if "Append" is missing,
        // which would clear the selection.
        loadType.setCurrentIndex(loadType.findText(S("Append")));
        QWidget* summary = Go(*target, "btnNext", S("TPreviewSummaryDlg"));
        ASSERT_NE(summary, nullptr);
        // Next on the summary runs the import and returns when it has ended.
        QWidget* run = Go(*summary, "btnNext", S("TOutputDlg"));
        ASSERT_NE(run, nullptr);
        // btnView becomes enabled when the run has ended, and only then is memOutput complete
        // enough to check.
        ASSERT_TRUE(test::WaitUntil([run] { return FindControl<QPushButton>(*run, S("btnView")).isEnabled(); }));
        output = FindControl<QPlainTextEdit>(*run, S("memOutput")).toPlainText();
        // The query window's grid may fill after it opens, so the watcher waits for rows before
        // counting them and closes the window itself.
        const test::TModalWatcher view([&viewedRows](QWidget& modal) {
            auto* grid = modal.findChild<QTableView*>();
            EXPECT_TRUE(test::WaitUntil([grid] { return grid && grid->model() && grid->model()->rowCount() > 0; }));
            viewedRows = grid && grid->model() ? grid->model()->rowCount() : -1;
            modal.close();
        });
        Click(*run, "btnView");
        EXPECT_TRUE(view.Acted());
    };
    Walk(Trigger("actImport1To1"), {ChooseFile}, walk);

    EXPECT_EQ(created, S("shipments"));
    EXPECT_TRUE(output.contains(S("Total Convert Records: 3"))) << output.toStdString();
    EXPECT_EQ(viewedRows, 3);
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = FDatabase;
    connection->Open();
    auto query = connection->CreateQuery();
    // weight is scaled by 100 so the floats compare as whole numbers: 2.5 becomes 250, 4 becomes
    // 400, 0.75 becomes 75. QString::number prints these without a decimal part.
    query->SetSQL(S("select ref, weight * 100 from shipments order by ref"));
    QStringList rows;
    for (query->Open(); !query->Eof(); query->Next())
        rows << query->Value(0).AsString() + S("|") + QString::number(query->Value(1).AsFloat());
    EXPECT_EQ(rows, (QStringList{S("A1|250"), S("A2|400"), S("A3|75")}));
}

TEST_F(WizardWalkTest, TheFolderWizardCountsFiltersAndRecursesThenShowsTheFirstFile)
{
    ASSERT_TRUE(FForm.IsLoggedOn());
    const QString folder = FDir.FilePath(S("in"));
    const QString moved = FDir.FilePath(S("done"));
    ASSERT_TRUE(QDir().mkpath(folder + S("/sub")) && QDir().mkpath(moved));
    // a.json has two lines, b.json sits in the same folder, c.json sits in sub, and notes.txt
    // holds JSON but only matches *.txt. *.json without recursion counts 2, and with recursion 3.
    FDir.WriteFile(S("in/a.json"), "{\"n\":1}\n{\"n\":2}\n");
    FDir.WriteFile(S("in/b.json"), "[{\"n\":3}]");
    FDir.WriteFile(S("in/notes.txt"), "[{\"n\":5}]");
    FDir.WriteFile(S("in/sub/c.json"), "[{\"n\":4}]");

    test::TSourcePageMessages messages;
    QStringList counts;
    QStringList shownMessages;
    QString firstFile;
    bool firstFileEditable = true;
    QString rows;
    Walk(Trigger("actImportNTo1"), {},
         [&](QWidget& page) {
             EXPECT_EQ(page.objectName(), S("TOpenFolderDlg"));
             auto& filter = FindControl<QComboBox>(page, S("cbbFilter"));
             // Sets the mask and recursion, clicks Preview, and records the file-count label. The
             // expected counts are 2, 3, 1, 0 and then 3 again.
             const auto preview = [&](const QString& mask, bool recursive) {
                 filter.setCurrentText(mask);
                 FindControl<QCheckBox>(page, S("chkRecursive")).setChecked(recursive);
                 Click(page, "btnPreview");
                 counts << FindControl<QLabel>(page, S("lblFileCount")).text();
             };
             FindControl<QLineEdit>(page, S("edtDataFolder")).setText(folder);
             preview(S("*.json"), false);
             preview(S("*.json"), true);
             preview(S("*.txt"), true);
             preview(S("*.xml"), true);
             // Take returns the messages shown so far, here only the one for the empty *.xml
             // preview. The final check on Texts expects nothing left over afterwards.
             shownMessages << messages.Take();
             preview(S("*.json"), true);

             // Moving the files needs a folder to move them to.
             FindControl<QCheckBox>(page, S("chkMoveFiles")).setChecked(true);
             // With Move Files checked but no target folder, Next only shows a message and the
             // folder page stays visible.
             Click(page, "btnNext");
             shownMessages << messages.Take();
             EXPECT_TRUE(page.isVisible());
             FindControl<QLineEdit>(page, S("edtMoveToFolder")).setText(moved);

             // The first file found, a.json, opens in the source page with its path field disabled
             // and "2 Rows".
             QWidget* firstFilePage = Go(page, "btnNext", S("TOpenJsonDlg"));
             EXPECT_NE(firstFilePage, nullptr);
             if (!firstFilePage)
                 return;
             EXPECT_TRUE(RowsShown(*firstFilePage));
             const auto& edit = FindControl<QLineEdit>(*firstFilePage, S("edtDataFile"));
             firstFile = edit.text();
             firstFileEditable = edit.isEnabled();
             rows = FindControl<QLabel>(*firstFilePage, S("lblRows")).text();
         });
    EXPECT_EQ(counts, (QStringList{S("Files : 2"), S("Files : 3"), S("Files : 1"), S("Files : 0"), S("Files : 3")}));
    EXPECT_EQ(shownMessages,
              (QStringList{S("No *.xml file in this folder."), S("Please select Move To Folder.")}));
    EXPECT_EQ(QFileInfo(firstFile).fileName(), S("a.json"));
    EXPECT_FALSE(firstFileEditable);
    EXPECT_EQ(rows, S("2 Rows"));
    EXPECT_EQ(messages.Texts(), QStringList());
}

// A folder of files upserted on a key into an existing table, from the
// folder page to the end of the run.
TEST_F(WizardWalkTest, TheFolderWizardUpsertsEveryFileOnAKey)
{
    ASSERT_TRUE(FForm.IsLoggedOn());
    {
        // The table is created, and the connection released at the end of the block, before the
        // wizard runs. Row 1 already exists with v 0.
        auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
        connection->Params().Database = FDatabase;
        connection->Open();
        TDbScript(*connection).Execute(S("create table readings (id integer primary key, v integer);\n"
                                         "insert into readings values (1, 0);"));
    }
    const QString folder = FDir.FilePath(S("in"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Upsert on id should give 1 updated to 10, 2 inserted as 20 and then updated to 21 by b.json,
    // and 3 inserted as 30. That final state only holds if a.json is loaded before b.json.
    FDir.WriteFile(S("in/a.json"), "{\"id\": 1, \"v\": 10}\n{\"id\": 2, \"v\": 20}\n");
    FDir.WriteFile(S("in/b.json"), "[{\"id\": 2, \"v\": 21}, {\"id\": 3, \"v\": 30}]");

    QString output;
    Walk(Trigger("actImportNTo1"), {}, [&](QWidget& page) {
        FindControl<QLineEdit>(page, S("edtDataFolder")).setText(folder);
        FindControl<QComboBox>(page, S("cbbFilter")).setCurrentText(S("*.json"));
        Click(page, "btnPreview");
        QWidget* firstFile = Go(page, "btnNext", S("TOpenJsonDlg"));
        ASSERT_NE(firstFile, nullptr);
        ASSERT_TRUE(RowsShown(*firstFile));
        QWidget* target = Go(*firstFile, "btnNext", S("TSetTableDlg"));
        ASSERT_NE(target, nullptr);
        // Selects an entry of the named target-page combo box by its shown text.
        const auto choose = [target](const char* combo, const QString& text) {
            auto& box = FindControl<QComboBox>(*target, QLatin1String(combo));
            box.setCurrentIndex(box.findText(text));
        };
        choose("cbbDestTable", S("readings"));
        choose("cbbLoadType", S("Upsert"));
        choose("cbbUpdateKey", S("id"));
        QWidget* summary = Go(*target, "btnNext", S("TPreviewSummaryDlg"));
        ASSERT_NE(summary, nullptr);
        // A folder run ends on TOutputAllDlg rather than TOutputDlg. btnClose becoming enabled
        // marks the end of the run.
        QWidget* run = Go(*summary, "btnNext", S("TOutputAllDlg"));
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(test::WaitUntil([run] { return FindControl<QPushButton>(*run, S("btnClose")).isEnabled(); }));
        output = FindControl<QPlainTextEdit>(*run, S("memOutput")).toPlainText();
    });

    EXPECT_TRUE(output.contains(S("a.json"))) << output.toStdString();
    EXPECT_TRUE(output.contains(S("b.json"))) << output.toStdString();
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = FDatabase;
    connection->Open();
    auto query = connection->CreateQuery();
    query->SetSQL(S("select id, v from readings order by id"));
    QStringList rows;
    for (query->Open(); !query->Eof(); query->Next())
        rows << query->Value(0).AsString() + S("|") + query->Value(1).AsString();
    EXPECT_EQ(rows, (QStringList{S("1|10"), S("2|21"), S("3|30")}));
}

TEST_F(WizardWalkTest, OpeningSavedSessionsRestoresEverySourceOption)
{
    ASSERT_TRUE(FForm.IsLoggedOn());
    const QString document = FDir.WriteFile(S("doc.json"), NestedDocument);
    // The saved 1-to-1 session points at the nested document, the node "{}|data|items" with its 3
    // objects, and sublevel 2.
    const QString oneToOne = SaveSession("JsonToTable", FDir.FilePath(S("one.jif")), [&](TSourceSetOptions& sources) {
        auto& item = dynamic_cast<TJsonSourceOptions&>(sources.ItemOptions());
        item.SourceFile = document;
        item.SetDataItem(S("{}|data|items"));
        item.Sublevel = 2;
    });
    const QString folder = FDir.FilePath(S("in"));
    const QString moved = FDir.FilePath(S("done"));
    ASSERT_TRUE(QDir().mkpath(folder + S("/sub")) && QDir().mkpath(moved));
    FDir.WriteFile(S("in/sub/z.json"), NestedDocument);
    // The saved N-to-1 session's only JSON file is in/sub/z.json, so it is found only with
    // recursion on. It also sets moving to done, the node "{}|data|items^1" and sublevel 3.
    const QString nToOne = SaveSession("JsonSetToTable", FDir.FilePath(S("set.jin")), [&](TSourceSetOptions& sources) {
        auto& set = dynamic_cast<TNItemSourceSetOptions&>(sources);
        auto& chooser = dynamic_cast<TFolderChoiceOptions&>(set.Chooser());
        chooser.DataFolder = folder;
        chooser.Filter = S("*.json");
        chooser.Recursive = true;
        chooser.MoveFiles = true;
        chooser.MoveToFolder = moved;
        auto& item = dynamic_cast<TJsonSourceOptions&>(sources.ItemOptions());
        item.SetDataItem(S("{}|data|items^1"));
        item.Sublevel = 3;
    });

    const test::TSourcePageMessages messages;
    // "Open 1 To 1 Session" asks for the file.
    const TAct selectFile = [&](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        EXPECT_NE(files, nullptr);
        if (!files)
            return;
        files->selectFile(oneToOne);
        static_cast<QDialog*>(files)->accept();
    };
    QStringList restored;
    Walk(Trigger("actOpen1To1Session"), {selectFile},
         [&](QWidget& summary) {
             // An opened session starts on the summary page. Two Backs reach the source page,
             // where the restored options are read.
             QWidget* target = Go(summary, "btnBack", S("TSetTableDlg"));
             QWidget* source = target ? Go(*target, "btnBack", S("TOpenJsonDlg")) : nullptr;
             EXPECT_NE(source, nullptr);
             if (!source || !RowsShown(*source))
                 return;
             restored << FindControl<QLineEdit>(*source, S("edtDataFile")).text() << SelectedNode(*source)
                      << FindControl<QComboBox>(*source, S("cbbSubLevel")).currentText()
                      << FindControl<QLabel>(*source, S("lblRows")).text();
         });
    EXPECT_EQ(restored, (QStringList{document, S("{}|data|items"), S("2"), S("3 Rows")}));

    // A recent N To 1 session from the start dialog.
    TMruList(RecentSessionsNTo1Key).Add(nToOne);
    restored.clear();
    const TAct pickRecent = [](QWidget& dialog) {
        const auto& recent = FindControl<QToolButton>(dialog, S("btnRecentNTo1"));
        EXPECT_TRUE(recent.isEnabled());
        // If the menu is empty, the start dialog is rejected instead. The wizard then never opens
        // and Walk's check on walked fails.
        if (recent.menu() && !recent.menu()->actions().isEmpty())
            recent.menu()->actions().first()->trigger();
        else
            static_cast<QDialog&>(dialog).reject();
    };
    Walk(StartDialog(), {pickRecent},
        [&](QWidget& summary) {
            QWidget* target = Go(summary, "btnBack", S("TSetTableDlg"));
            QWidget* firstFile = target ? Go(*target, "btnBack", S("TOpenJsonDlg")) : nullptr;
            EXPECT_NE(firstFile, nullptr);
            if (!firstFile || !RowsShown(*firstFile))
                return;
            restored << QFileInfo(FindControl<QLineEdit>(*firstFile, S("edtDataFile")).text()).fileName()
                     << SelectedNode(*firstFile) << FindControl<QComboBox>(*firstFile, S("cbbSubLevel")).currentText();
            // A third Back from the first file's page reaches the folder page, whose fields should
            // match the saved chooser options, including "Files : 1" for z.json.
            QWidget* folderPage = Go(*firstFile, "btnBack", S("TOpenFolderDlg"));
            EXPECT_NE(folderPage, nullptr);
            if (!folderPage)
                return;
            restored << FindControl<QLineEdit>(*folderPage, S("edtDataFolder")).text()
                     << FindControl<QComboBox>(*folderPage, S("cbbFilter")).currentText()
                     << FindControl<QLabel>(*folderPage, S("lblFileCount")).text()
                     << QVariant(FindControl<QCheckBox>(*folderPage, S("chkRecursive")).isChecked()).toString()
                     << QVariant(FindControl<QCheckBox>(*folderPage, S("chkMoveFiles")).isChecked()).toString()
                     << FindControl<QLineEdit>(*folderPage, S("edtMoveToFolder")).text();
        });
    EXPECT_EQ(restored, (QStringList{S("z.json"), S("{}|data|items^1"), S("3"), folder, S("*.json"), S("Files : 1"),
                                     S("true"), S("true"), moved}));
    EXPECT_EQ(messages.Texts(), QStringList());
}

// The example's orders, and a SQLite database with their tables, in a
// folder of their own.
void CopyExampleOrders(const test::TempDir& home)
{
    // Copies the example data and session next to each other in home, then runs orders.sql on
    // home/orders.db to create the tables. The ASSERTs return early from this void helper if a
    // file cannot be read.
    for (const char* name : {"orders.json", "orders.jif"}) {
        QFile file(S(QUILLMAR_TEST_DATA_DIR "/../examples/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        home.WriteFile(QLatin1String(name), file.readAll());
    }
    QFile script(S(QUILLMAR_TEST_DATA_DIR "/../examples/orders.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = home.FilePath(S("orders.db"));
    connection->Open();
    TDbScript(*connection).Execute(QString::fromUtf8(script.readAll()));
}

QStringList OrderRows(const test::TempDir& home)
{
    auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
    connection->Params().Database = home.FilePath(S("orders.db"));
    connection->Open();
    auto query = connection->CreateQuery();
    // Reads six columns of every order, sorted by ORDER_ID and joined with "|", so comparing two
    // lists compares the tables row by row.
    query->SetSQL(S("select ORDER_ID, PLACED, CUSTOMER_NAME, CITY, TOTAL, STATUS from ORDERS order by ORDER_ID"));
    QStringList rows;
    for (query->Open(); !query->Eof(); query->Next()) {
        QStringList values;
        for (int column = 0; column < 6; ++column)
            values << query->Value(column).AsString();
        rows << values.join(S("|"));
    }
    return rows;
}

TEST(WizardSessionRunTest, ASessionSavedFromTheWizardRunsUnattendedLikeOneWrittenByHand)
{
    const test::TempDir byHand;
    const test::TempDir fromWizard;
    CopyExampleOrders(byHand);
    CopyExampleOrders(fromWizard);
    const QString handSession = byHand.FilePath(S("orders.jif"));
    // The hand-written session's SourceFile is pointed at this folder's own copy of orders.json.
    TMyIniFile(handSession).WriteString(S("Load"), S("SourceFile"), byHand.FilePath(S("orders.json")));

    // The source page as the user fills it: the file, its records (the
    // default node) and two levels of flattening.
    const std::unique_ptr<TJsonToDBSessionObjectFactory> sessions = TJsonToDBSessionObjectFactory::Create();
    const TLogonBatchFileCreator creator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    const TSessionManager manager{creator};
    auto options = TConvertTypeOptions::FromConvertType(S("JsonToTable"));
    options->SourceStoreType = S("File");
    // The wizard is built without the main form. Build and then Start set up its pages, and the
    // first page is the source page filled in below.
    T1To1Wizard wizard(std::move(options), {*sessions, manager});
    wizard.Build();
    wizard.Start();
    const test::TSourcePageMessages messages;
    QWidget& page = *wizard.Pages().front();
    FindControl<QLineEdit>(page, S("edtDataFile")).setText(fromWizard.FilePath(S("orders.json")));
    ASSERT_TRUE(RowsShown(page));
    FindControl<QComboBox>(page, S("cbbSubLevel")).setCurrentText(S("2"));
    const TSourceOptions& source = wizard.Session().SourceSetOptions().ItemOptions();
    // Waits until the source options list the flattened column customer.name, so the session is
    // saved with the columns of the chosen sublevel.
    ASSERT_TRUE(test::WaitUntil([&] { return source.ColumnNames.contains(S("customer.name")); }));
    wizard.Configuration().SaveAll();
    const QString wizardSession = fromWizard.FilePath(S("wizard.jif"));
    wizard.Session().Save(wizardSession);
    EXPECT_EQ(messages.Texts(), QStringList());

    // The column choice and the target have no pages yet: they come from
    // the hand-written session.
    const TMyIniFile hand(handSession);
    TMyIniFile saved(wizardSession);
    // The wizard must agree with the hand-written session on the node and the sublevel, the two
    // keys set through the source page here.
    EXPECT_EQ(saved.ReadString(S("Load"), S("DataItem"), {}), hand.ReadString(S("Load"), S("DataItem"), {}));
    EXPECT_EQ(saved.ReadString(S("Load"), S("Sublevel"), {}), hand.ReadString(S("Load"), S("Sublevel"), {}));
    // The copied keys replace whatever the wizard wrote, so the two sessions differ only in what
    // the wizard saved itself.
    for (const char* key : {"MapColumns", "Columns", "SelectedColumnNames", "DestTable", "LoadType", "DestFields",
                            "ErrorsToAllow"})
        saved.WriteString(S("Load"), QLatin1String(key), hand.ReadString(S("Load"), QLatin1String(key), {}));
    for (const char* key : {"DBType", "Database"})
        saved.WriteString(S("TargetDB"), QLatin1String(key), hand.ReadString(S("TargetDB"), QLatin1String(key), {}));

    // Both runs take the same arguments, each in its own folder with its own copy of the data and
    // database.
    const test::TProcessResult handRun = test::RunQuillmar(byHand, {S("session=orders.jif"), S("logfile=run.log")});
    const test::TProcessResult wizardRun =
        test::RunQuillmar(fromWizard, {S("session=wizard.jif"), S("logfile=run.log")});
    EXPECT_EQ(wizardRun.ExitCode, handRun.ExitCode) << wizardRun.StandardError.toStdString();
    const QStringList rows = OrderRows(byHand);
    // The hand run's rows are the reference. Requiring them to be non-empty keeps two empty tables
    // from passing as equal.
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_EQ(OrderRows(fromWizard), rows);
}

}  // namespace

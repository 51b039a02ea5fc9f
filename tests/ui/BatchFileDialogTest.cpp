/*
 * Tests the dialog that writes a launcher script and a session file for a logon. The fixture sets
 * up a target logon and replaces the launcher opener with a recorder, so nothing is started and
 * opened collects the file names passed to it. Helpers show the dialog without a modal loop and
 * find controls by object name. A modal watcher captures message-box text, or reads and cancels a
 * dialog opened by another call. The tests cover the order of validation, the masked password in
 * the info panels, the proposed file names, and what OK writes.
 */
#include "connection/OracleDBLogonOption.h"
#include "foundation/MyIniFile.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "ui/BatchFileDialogs.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/TaskServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

class BatchFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target.Username = S("scott");
        target.Password = S("tiger");
        target.Database = S("ORCL");
        target.Protocol = TOracleDBLogonOption::OciConnect;
        target.Mode = S("normal");
        // Records each launcher name instead of opening it.
        SetLauncherOpener([this](const QString& fileName) { opened << fileName; });
    }
    // Clears the opener so that no later code calls a lambda holding this destroyed fixture.
    void TearDown() override { SetLauncherOpener({}); }

    // The dialog over the creator, shown without blocking.
    std::unique_ptr<TLogonBatchFileCreateDlg> ShownDialog(const TLogonBatchFileCreator& creator)
    {
        auto dialog = NewDialog(creator, nullptr);
        dialog->FillInfoPanels();
        // show rather than exec, so the call returns and the test drives the dialog.
        dialog->show();
        return dialog;
    }

    static QLineEdit& Edit(const QWidget& dialog, const char* name) { return FindControl<QLineEdit>(dialog, S(name)); }

    // Clicks OK and returns the message shown (empty when none).
    static QString ClickOK(QWidget& dialog)
    {
        QString text;
        // The watcher gets the modal box while the click is still running and takes its text.
        const test::TModalWatcher watcher([&](QWidget& box) { text = test::TakeMessageBoxText(box); });
        FindControl<QPushButton>(dialog, S("btnOK")).click();
        // Lets pending events run before the message text is returned.
        QApplication::processEvents();
        return text;
    }

    // The file edits of the dialog the call opens, which is then cancelled.
    static QStringList EditsOfOpenedDialog(const std::function<void()>& open)
    {
        QStringList texts;
        QString label;
        // Reads the three file edits and the label, then cancels, so the opening call can return.
        const test::TModalWatcher watcher([&](QWidget& dialog) {
            for (const char* name : {"edtSessionFile", "edtLogFile", "edtBatchFile"})
                texts << Edit(dialog, name).text();
            texts << FindControl<QLabel>(dialog, S("lblSessionFile")).text();
            FindControl<QPushButton>(dialog, S("btnCancel")).click();
        });
        open();
        return texts;
    }

    TOracleDBLogonOption target;
    QStringList opened;
    test::TempDir dir;
};

}  // namespace

// The first empty field decides the message: connection username, then session, log and launcher.
// In each case the dialog stays open with no result, the typed text is kept and no launcher file
// exists.
TEST_F(BatchFileDialogTest, ChecksRunInOrderAndKeepTheDialogOpenWithWhatWasTyped)
{
    const struct {
        const char* What;
        const char* Username;
        const char* Session;
        const char* Log;
        const char* Batch;
        const char* Message;
    } cases[] = {
        {"connection first", "", "", "", "", "Please enter Username."},
        {"all three empty", "scott", "", "", "", "Please enter sessoin file name."},
        {"only the session empty", "scott", "", "a.log", "a.sh", "Please enter sessoin file name."},
        {"log empty", "scott", "a.jif", "", "a.sh", "Please enter log file name."},
        {"launcher empty", "scott", "a.jif", "a.log", "", "Please enter batch file name."},
    };
    for (const auto& c : cases) {
        target.Username = S(c.Username);
        // A new creator per case, since each case changes the username on the target.
        const TLogonBatchFileCreator creator(nullptr, &target);
        auto dialog = ShownDialog(creator);
        Edit(*dialog, "edtSessionFile").setText(S(c.Session));
        Edit(*dialog, "edtLogFile").setText(S(c.Log));
        Edit(*dialog, "edtBatchFile").setText(S(c.Batch));
        EXPECT_EQ(ClickOK(*dialog), S(c.Message)) << c.What;
        EXPECT_TRUE(dialog->isVisible()) << c.What;
        EXPECT_FALSE(dialog->Result()) << c.What;
        EXPECT_EQ(Edit(*dialog, "edtLogFile").text(), S(c.Log)) << c.What;
        // A relative name, so this checks the working directory.
        EXPECT_FALSE(QFileInfo::exists(S(c.Batch))) << c.What;
    }
    // Failed checks never open a launcher.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(BatchFileDialogTest, ThePanelsNameTheKindAndNeverShowThePassword)
{
    const TLogonBatchFileCreator creator(nullptr, &target);
    auto dialog = ShownDialog(creator);
    EXPECT_EQ(FindControl<QLabel>(*dialog, S("lblDestDBType")).text(), S("Oracle (Target DB)"));
    const QString options = FindControl<QLabel>(*dialog, S("lblDestDBOptionString")).text();
    EXPECT_TRUE(options.contains(S("oracle_username=\"scott\""))) << options.toStdString();
    // The password is shown as asterisks, and no label anywhere contains it.
    EXPECT_TRUE(options.contains(S("oracle_password=\"******\""))) << options.toStdString();
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(S("tiger"))) << label->objectName().toStdString();
}

TEST_F(BatchFileDialogTest, NamesAreProposedFromASavedSessionAndEmptyFromTheMenu)
{
    const TLogonBatchFileCreator creator(nullptr, &target);
    const QString extension = LauncherExtension(NativeLauncherKind());
    // Only the last suffix of the session path is replaced, so the dot in "v1.2" survives; the
    // launcher takes the platform's extension.
    EXPECT_EQ(EditsOfOpenedDialog([&] { CreateBatchFileFor(creator, S("/data/v1.2/orders.jif"), nullptr); }),
              QStringList({S("/data/v1.2/orders.jif"), S("/data/v1.2/orders.log"), S("/data/v1.2/orders.") + extension,
                           S("Session File")}));
#ifndef Q_OS_WIN
    EXPECT_EQ(extension, S("sh"));
#endif
    EXPECT_EQ(EditsOfOpenedDialog([&] { CreateBatchFile(creator, nullptr); }),
              QStringList({QString(), QString(), QString(), S("Session File")}));
    // The third argument changes the label from "Session File" to "Task File".
    const TLogonBatchFileCreator taskCreator(nullptr, &target, S("task"));
    EXPECT_EQ(EditsOfOpenedDialog([&] { CreateBatchFile(taskCreator, nullptr); }).last(), S("Task File"));
}

TEST_F(BatchFileDialogTest, OKWritesTheLauncherAndTheLogonAndOpensTheLauncher)
{
    const TLogonBatchFileCreator creator(nullptr, &target);
    auto dialog = ShownDialog(creator);
    // A space, a percent sign, an apostrophe and quotes in the names test quoting in the launcher
    // line.
    const QString session = dir.WriteFile(S("orders 100% it's.jif"), "[Load]\r\n");
    const QString log = dir.FilePath(S("orders.log"));
    const QString launcher = dir.FilePath(S("run \"orders\".") + LauncherExtension(NativeLauncherKind()));
    Edit(*dialog, "edtSessionFile").setText(session);
    Edit(*dialog, "edtLogFile").setText(log);
    Edit(*dialog, "edtBatchFile").setText(launcher);

    EXPECT_EQ(ClickOK(*dialog), S("File ") + launcher + S(" Created."));
    EXPECT_TRUE(dialog->Result());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(opened, QStringList{launcher});

    QFile file(launcher);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TLauncherKind kind = NativeLauncherKind();
    // The expected file content is built by the same launcher helpers, with the program path, the
    // session and the log.
    EXPECT_EQ(QString::fromLocal8Bit(file.readAll()),
              LauncherText(kind, LauncherLine(kind, TBatchOptions::ProgramPath(), S("session"), session, log)));
    // The run logs on from the session file; the password is stored protected.
    TMyIniFile ini(session);
    // The username is written to the TargetDB section of the session file.
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("Username"), QString()), S("scott"));
    // The raw bytes of the session file must not hold the password in plain text.
    EXPECT_FALSE(dir.ReadFile(QFileInfo(session).fileName()).contains("tiger"));
}

/*
 * Tests the session manager's save prompt and save dialog against a session that SetUp writes to a
 * temporary .jif file and loads through the factory. Each test creates a TModalWatcher before
 * calling the manager, because the prompt or dialog is modal and the call only returns after the
 * watcher's callback has read its text, filled its fields and clicked a button. The test then
 * checks the return value and reads the saved file back through the same factory. The batch file
 * creator has no logon option, so the batch dialog opened after saving is only inspected and then
 * cancelled.
 */
#include "engine/JsonToDBSessionObjectFactory.h"
#include "session/MiscOptions.h"
#include "session/ConvertSession.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SessionManager.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// A saved session of one file into one table, loaded as the wizard does.
class SessionManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString data = dir.WriteFile(S("orders.json"), "{\"id\": 1}\n");
        // The session file uses CRLF line ends and an INI-style [Load] section, and its DataFile
        // is the path WriteFile returned for the data file written just above.
        path = dir.WriteFile(S("orders.jif"), "[Load]\r\nConvertType=JsonToTable\r\nSourceType=Json\r\nDestType=Table\r\n"
                                              "DataFile=" + data.toUtf8() + "\r\nDestTable=ORDERS\r\n");
        // The session is loaded through the same factory the tests later use to read saved copies,
        // so each round trip compares like with like.
        session = factory->LoadSession(path);
    }

    // Asks through the manager, answering the question with `answer`; the
    // question's text goes to `question`, empty when none was asked.
    bool AskToSave(QMessageBox::StandardButton answer, QString& question)
    {
        // The watcher is local, so each call gets a fresh one that goes out of scope when the
        // manager's call returns.
        test::TModalWatcher watcher([&](QWidget& modal) {
            // A dynamic_cast on a reference throws std::bad_cast when the modal window is not a
            // message box, so an unexpected window fails the test instead of being answered.
            auto& box = dynamic_cast<QMessageBox&>(modal);
            question = box.text();
            box.button(answer)->click();
        });
        return manager.AskToSave(*session, nullptr);
    }

    test::TempDir dir;
    QString path;
    // Members are destroyed in reverse order, so session goes before the factory that made it.
    std::unique_ptr<TConvertSessionObjectFactory> factory = TJsonToDBSessionObjectFactory::Create();
    std::unique_ptr<TConvertSession> session;
    // No connection: the batch file dialog opened after saving is only
    // looked at, never confirmed.
    const TLogonBatchFileCreator creator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    // The manager is built from creator, which is declared just above and therefore already
    // exists.
    TSessionManager manager{creator};
};

}  // namespace

TEST_F(SessionManagerTest, OnlyAChangedSessionIsOfferedForSaving)
{
    QString question;
    EXPECT_FALSE(AskToSave(QMessageBox::Yes, question));
    EXPECT_EQ(question, QString()) << "a session as its file holds it is not asked about";

    // Changing an option makes the session differ from its file, so the manager now asks.
    session->MiscOptions().ErrorsToAllow = 7;
    EXPECT_TRUE(AskToSave(QMessageBox::Yes, question));
    // The question is the fixed prompt followed by the session's file path on a line of its own.
    EXPECT_EQ(question, S("Save changed session now?\n") + path);
    // It is cleared so the check after the next call proves that this call asked again.
    question.clear();
    EXPECT_FALSE(AskToSave(QMessageBox::No, question));
    EXPECT_FALSE(question.isEmpty());
}

TEST_F(SessionManagerTest, TheSaveDialogWritesTheSessionWhereTheUserChose)
{
    session->MiscOptions().ErrorsToAllow = 7;
    const QString chosen = dir.FilePath(S("copy.jif"));
    QString caption;
    test::TModalWatcher save([&](QWidget& dialog) {
        caption = FindControl<QWidget>(dialog, S("lblDescription")).property("text").toString();
        // The dialog opens with the session's current file prefilled.
        EXPECT_EQ(FindControl<QLineEdit>(dialog, S("edtSessionFile")).text(), path);
        FindControl<QLineEdit>(dialog, S("edtSessionFile")).setText(chosen);
        FindControl<QPushButton>(dialog, S("btnOK")).click();
    });
    // Returns true once the session has been written to the chosen path.
    EXPECT_TRUE(manager.SaveWithDialog(*session, nullptr));
    EXPECT_EQ(caption, S("Save Session (") + path + S(")"));
    // Reading the copy back proves that the changed option went to the chosen file.
    EXPECT_EQ(factory->LoadSession(chosen)->MiscOptions().ErrorsToAllow, 7);
    // After saving, the session takes the chosen path as its own file name.
    EXPECT_EQ(session->FileName(), chosen);

    // Cancel writes nothing and answers whether the session has its file.
    session->MiscOptions().ErrorsToAllow = 9;
    test::TModalWatcher cancel([](QWidget& dialog) { FindControl<QPushButton>(dialog, S("btnCancel")).click(); });
    // The first save gave the session a file, so Cancel still answers true.
    EXPECT_TRUE(manager.SaveWithDialog(*session, nullptr));
    // The copy still holds 7 and not 9, so Cancel wrote nothing.
    EXPECT_EQ(factory->LoadSession(chosen)->MiscOptions().ErrorsToAllow, 7);
}

TEST_F(SessionManagerTest, SaveAndMakeBatchFileOpensTheBatchFileDialogWithNamesFromTheSavedFile)
{
    // The space in the name checks that the derived log and batch names keep it.
    const QString saved = dir.FilePath(S("saved orders.jif"));
    QStringList edits;
    std::unique_ptr<test::TModalWatcher> inBatchDialog;
    const test::TModalWatcher inSaveDialog([&](QWidget& dialog) {
        FindControl<QLineEdit>(dialog, S("edtSessionFile")).setText(saved);
        // The batch dialog opens only after the save dialog's button is clicked, so its watcher is
        // created inside the first callback before that click, and it is held outside the callback
        // so that it outlives it.
        inBatchDialog = std::make_unique<test::TModalWatcher>([&](QWidget& batch) {
            for (const char* name : {"edtSessionFile", "edtLogFile", "edtBatchFile"})
                edits << FindControl<QLineEdit>(batch, S(name)).text();
            FindControl<QPushButton>(batch, S("btnCancel")).click();
        });
        FindControl<QPushButton>(dialog, S("btnSaveAndMakeBatch")).click();
    });
    EXPECT_TRUE(manager.SaveWithDialog(*session, nullptr));
    // Each name swaps the saved file's extension: "saved orders.jif" gives "saved orders.log" and
    // "saved orders." followed by the launcher extension for this platform.
    EXPECT_EQ(edits, QStringList({saved, dir.FilePath(S("saved orders.log")),
                                  dir.FilePath(S("saved orders.") + LauncherExtension(NativeLauncherKind()))}));
}

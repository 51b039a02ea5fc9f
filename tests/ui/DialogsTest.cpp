/*
 * Drives the session save, start task and Oracle load option dialogs through their named controls
 * and checks what they leave behind: files on disk, registry values, config ini entries and live
 * settings. It also checks the help page and version line helpers. Each test builds a dialog,
 * finds its widgets by object name with FindControl, sets and clicks them, then reads the outcome
 * back from the dialog, the file system or the stored settings. Message boxes raised by a click
 * are caught by a modal watcher that takes their text, so no test waits on a modal box.
 */
#include "foundation/AppFolders.h"
#include "foundation/Config.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"
#include "support/Utf8Text.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "ui/FindControl.h"
#include "ui/HelpTopics.h"
#include "ui/LogonChecks.h"
#include "ui/ModalWatcher.h"
#include "ui/OracleLoadOptionDlg.h"
#include "ui/SessionSaveDlg.h"
#include "ui/StartOptions.h"
#include "ui/StartTaskDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

using quillmar::test::S;

// Clicks the button of the save dialog and returns the message it shows
// (empty when none).
QString ClickAndTakeMessage(QPushButton& button)
{
    // Filled by the watcher when a box appears during the click, and left empty when the click
    // opens none.
    QString text;
    // The watcher is built before the click so that it is already in place when a box opens inside
    // click().
    const test::TModalWatcher watcher([&](QWidget& box) { text = test::TakeMessageBoxText(box); });
    button.click();
    // Runs queued events so that work the click posted is done before the message is returned.
    QApplication::processEvents();
    return text;
}

}  // namespace

TEST(SessionSaveDlgTest, TheFileNameRulesDecideWhereTheSessionGoes)
{
    const test::TempDir dir;
    // Bare names with no folder are saved in the Quillmar folder under the user's documents, as
    // the first two cases show.
    const QString documents = DocumentsFolder() + S("/Quillmar/");
    // An existing session file. Saving onto it must keep its contents, which is checked after the
    // loop.
    const QString existing = dir.WriteFile(S("kept.jif"), "[Load]\r\n");
    struct NameCase {
        QString Typed;
        QString FileName;  // the edit's text afterwards
        QString Message;   // empty when the dialog closes with "save"
    };
    // Spaces inside a bare name become underscores and outer spaces are trimmed, so "a b" gives
    // a_b.jif and "  orders  " gives orders.jif. A missing .jif is appended. A blank name or a
    // path in a missing folder keeps the dialog open with a message, and the edit keeps the typed
    // text.
    const std::vector<NameCase> cases = {
        {S("a b"), documents + S("a_b.jif"), {}},
        {S("  orders  "), documents + S("orders.jif"), {}},
        {dir.FilePath(S("new session")), dir.FilePath(S("new session.jif")), {}},
        {existing, existing, {}},
        {S("   "), S("   "), S("Please choose/enter Sessoin file.")},
        {S("/no/such/folder/x.jif"), S("/no/such/folder/x.jif"),
         S("Can not create Session file \"/no/such/folder/x.jif\": No such file or directory, please select another file.")},
    };
    for (const NameCase& nameCase : cases) {
        // The arguments are the title, an empty start name, a filter written as
        // "description|pattern" and the default extension.
        TSessionSaveDlg dialog(S("Save Session (x)"), QString(), S("1 To 1 Json Import Session (*.jif)|*.jif"), S("jif"));
        dialog.show();
        auto& edit = FindControl<QLineEdit>(dialog, S("edtSessionFile"));
        edit.setText(nameCase.Typed);
        EXPECT_EQ(ClickAndTakeMessage(FindControl<QPushButton>(dialog, S("btnOK"))), nameCase.Message)
            << nameCase.Typed.toStdString();
        EXPECT_EQ(edit.text(), nameCase.FileName);
        if (nameCase.Message.isEmpty()) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << nameCase.Typed.toStdString();
            // Each accepted name exists on disk after the click.
            EXPECT_TRUE(QFileInfo::exists(nameCase.FileName)) << nameCase.FileName.toStdString();
            // Plain OK leaves the batch flag off. Only btnSaveAndMakeBatch sets it.
            EXPECT_FALSE(dialog.MakeBatchFile());
        } else {
            // On a refused name the dialog stays open and focus goes back to the edit so the name
            // can be typed again.
            EXPECT_TRUE(dialog.isVisible()) << nameCase.Typed.toStdString();
            EXPECT_EQ(dialog.focusWidget(), &edit);
        }
    }
    EXPECT_EQ(dir.ReadFile(S("kept.jif")), QByteArray("[Load]\r\n"));  // an existing file is left as it is
}

TEST(SessionSaveDlgTest, SaveAndMakeBatchFileSetsTheFlag)
{
    const test::TempDir dir;
    // The start name already ends in the dialog's extension, so FileName returns it unchanged.
    TSessionSaveDlg dialog(S("Save Session (x)"), dir.FilePath(S("s.jin")), S("N To 1 (*.jin)|*.jin"), S("jin"));
    dialog.show();
    EXPECT_EQ(ClickAndTakeMessage(FindControl<QPushButton>(dialog, S("btnSaveAndMakeBatch"))), QString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.MakeBatchFile());
    EXPECT_EQ(dialog.FileName(), dir.FilePath(S("s.jin")));
}

// NotShowLaunch holds "-1" for "do not show" and "0" for "show". Ticking the box writes the value
// at once, without closing the dialog.
TEST(StartTaskDlgTest, DoNotShowOnStartIsStoredAtOnce)
{
    WriteRegistryString(registry_keys::Quillmar, S("NotShowLaunch"), S("0"));
    TStartTaskDlg dialog;
    auto& check = FindControl<QCheckBox>(dialog, S("chkNotShowOnStart"));
    EXPECT_FALSE(check.isChecked());
    EXPECT_TRUE(ShowStartDialogOnStart());
    check.setChecked(true);
    EXPECT_EQ(ReadRegistryString(registry_keys::Quillmar, S("NotShowLaunch")), S("-1"));
    EXPECT_FALSE(ShowStartDialogOnStart());
    check.setChecked(false);
    EXPECT_EQ(ReadRegistryString(registry_keys::Quillmar, S("NotShowLaunch")), S("0"));
    EXPECT_TRUE(ShowStartDialogOnStart());

    WriteRegistryString(registry_keys::Quillmar, S("NotShowLaunch"), S("-1"));
    // A new dialog reads the stored value when it is built, so "-1" starts with the box ticked.
    EXPECT_TRUE(FindControl<QCheckBox>(TStartTaskDlg(), S("chkNotShowOnStart")).isChecked());
}

TEST(StartTaskDlgTest, RecentSessionsAreOfferedAndPickedFiles)
{
    // The path is added to the 1 To 1 recent list before the dialog is built, so the button's menu
    // offers it as its first action.
    TMruList(RecentSessions1To1Key).Add(S("/data/orders.jif"));
    TStartTaskDlg dialog;
    auto& button = FindControl<QToolButton>(dialog, S("btnRecent1To1"));
    ASSERT_TRUE(button.menu());
    ASSERT_FALSE(button.menu()->actions().isEmpty());
    button.menu()->actions().first()->trigger();
    EXPECT_EQ(dialog.Choice(), TStartChoice::Session1To1);
    EXPECT_EQ(dialog.RecentFile(), S("/data/orders.jif"));
}

TEST(OracleLoadOptionDlgTest, OkWritesConfigIniAndTheSettingsApplyAtOnce)
{
    const QString configFile = TConfig::ConfigFilePath();
    QString chosen;
    {
        TOracleLoadOptionDlg dialog(S("Oracle"));
        auto& type = FindControl<QComboBox>(dialog, S("cbbDefaultFieldType"));
        auto& language = FindControl<QComboBox>(dialog, S("cbbNlsDateLanguage"));
        // Ten date languages are offered.
        EXPECT_EQ(language.count(), 10);
        ASSERT_GE(type.count(), 2);
        // The last type is taken so that the test does not depend on which items the list holds.
        chosen = type.itemText(type.count() - 1);
        type.setCurrentIndex(type.count() - 1);
        language.setCurrentIndex(language.findText(S("GERMAN")));
        FindControl<QDialogButtonBox>(dialog, S("btnsDialog")).button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Read after the dialog's scope has ended, from the config file path taken at the start.
    const TMyIniFile ini(configFile);
    EXPECT_EQ(ini.ReadString(S("DBImport"), S("DefaultFieldType"), QString()), chosen);
    EXPECT_EQ(ini.ReadString(S("Oracle"), S("NLS_DATE_LANGUAGE"), QString()), S("GERMAN"));
    // TConfig returns the new values without the file being read again.
    EXPECT_EQ(TConfig::DefaultFieldType(), chosen);
    EXPECT_EQ(TConfig::NlsDateLanguage(), S("GERMAN"));

    // The dialog shows what is set; Cancel keeps it.
    TOracleLoadOptionDlg dialog(S("Oracle"));
    EXPECT_EQ(FindControl<QComboBox>(dialog, S("cbbDefaultFieldType")).currentText(), chosen);
    auto& language = FindControl<QComboBox>(dialog, S("cbbNlsDateLanguage"));
    EXPECT_EQ(language.currentText(), S("GERMAN"));
    // The language is changed and then cancelled, and the stored GERMAN must survive.
    language.setCurrentIndex(0);
    FindControl<QDialogButtonBox>(dialog, S("btnsDialog")).button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(TConfig::NlsDateLanguage(), S("GERMAN"));
    // Reset at the end so the settings this test changed do not carry into later tests.
    TConfig::Reset();
}

TEST(HelpTopicsTest, EveryLogonKindHasItsManualPageAndTheVersionLineHasFourParts)
{
    const QString manual = S(QUILLMAR_TEST_DATA_DIR "/../docs/manual/");
    EXPECT_TRUE(QFileInfo::exists(manual + S("index.html")));
    for (const char* kind : {"Oracle", "SQLite", "PostgreSQL"})
        EXPECT_TRUE(QFileInfo::exists(manual + LogonHelpPage(S(kind)))) << LogonHelpPage(S(kind)).toStdString();
    // Only the page name is checked for SQL Server, not whether the file exists.
    EXPECT_EQ(LogonHelpPage(S("SQL Server")), S("logon/mssql_logon.html"));
    // From "0.1.0", the first two parts make "Version 0.1" and the third makes the release. The
    // absent fourth part shows as Build 0.
    EXPECT_EQ(AboutVersionLine(S("0.1.0")), S("Version 0.1 (Release 0 Build 0)"));
}

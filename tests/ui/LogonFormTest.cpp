/*
 * Exercises the database logon dialog through its named child widgets. A fixture builds an object
 * factory, casts its logon to TUniDBLogon, wraps it in a shown TDBLogonForm, and offers helpers to
 * pick a database kind, fill fields by object name, and click Connect while a modal watcher
 * captures the message box text. Tests cover the order in which each kind checks its required
 * fields and where focus lands, failed connections leaving the dialog usable with a red status,
 * and a successful SQLite logon being stored and offered again. They also cover a stored SSH
 * tunnel being restored and kept, use-mode captions, and FindControl's case-insensitive lookup and
 * error text.
 */
#include "connection/RecentDatabases.h"
#include "connection/UniDBLogon.h"
#include "connection/DBObjectFactory.h"
#include "connection/PostgresDBLogonOption.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "ui/DBLogonForm.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <map>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// Members are initialized in declaration order, which this fixture depends on: the logon is a
// reference into the factory, and the form is built on that logon.
class LogonFormTest : public ::testing::Test {
protected:
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("Oracle"));
    // A reference dynamic_cast throws std::bad_cast if the factory's logon is not a TUniDBLogon,
    // which fails the test at setup.
    TUniDBLogon& logon = dynamic_cast<TUniDBLogon&>(factory->Logon());
    TDBLogonForm form{logon};
    test::TempDir dir;

    // The form is shown so that visibility checks, focus and isVisible describe a real window.
    void SetUp() override { form.show(); }

    template <typename T>
    T& Control(const char* name)
    {
        // FindControl throws an Exception naming the control and form when no child matches, as
        // the last test checks.
        return FindControl<T>(form, S(name));
    }

    // Qt emits textActivated only for user choices, not for programmatic index changes. Emitting
    // it directly makes the form react as if the user picked the kind.
    void ChooseKind(const char* kind) { Q_EMIT Control<QComboBox>("cbbDbKind").textActivated(S(kind)); }

    // Fills fields by object name: line edits take the text, combo boxes
    // select the item of that text, check boxes are checked by "1".
    void Fill(const std::map<QString, QString>& fields)
    {
        // std::map visits names in sorted order, not in the order written. A control that another
        // field reveals has to be filled in a later Fill call.
        for (const auto& [name, value] : fields) {
            for (QCheckBox* box : form.findChildren<QCheckBox*>(name))
                box->setChecked(value == QLatin1String("1"));
            for (QLineEdit* edit : form.findChildren<QLineEdit*>(name))
                if (edit->isVisibleTo(&form))
                    edit->setText(value);
            for (QComboBox* box : form.findChildren<QComboBox*>(name)) {
                if (!box->isVisibleTo(&form))
                    continue;
                if (box->isEditable())
                    box->setEditText(value);
                else
                    box->setCurrentIndex(box->findText(value));
            }
        }
    }

    // Clicks Connect and returns the text of the message box it shows.
    QString ConnectAndTakeMessage()
    {
        QString text;
        // The watcher is set up before the click because Connect may open its message box modally.
        // The callback stores the box's text before it is dismissed.
        test::TModalWatcher watcher([&](QWidget& box) { text = test::TakeMessageBoxText(box); });
        Control<QPushButton>("btnConnect").click();
        // EXPECT rather than ASSERT because the helper returns a value. On timeout the text comes
        // back empty and the caller's comparison fails.
        EXPECT_TRUE(test::WaitUntil([&] { return watcher.Acted(); }));
        return text;
    }

    QColor StatusColor() { return Control<QLabel>("lblConnect").palette().color(QPalette::WindowText); }
};

// Each case names the kind, the fields to fill, the message Connect must show and the object name
// that must then hold focus.
struct InputCheckCase {
    const char* Kind;
    std::map<QString, QString> Fields;
    const char* Message;
    const char* Focus;
};

QString Name(const char* text) { return S(text); }

const std::vector<InputCheckCase>& InputCheckCases()
{
    // Cases follow each kind's check order: every case fills all fields before the one expected to
    // be missing. The test pre-fills edtPort with "1", so cases expecting the port message set it
    // to "" explicitly. An SSH port of "22x" is reported as missing.
    static const std::vector<InputCheckCase> cases = {
        {"Oracle", {{Name("edtUsername"), Name("")}}, "Please input Username", "edtUsername"},
        {"Oracle", {{Name("edtUsername"), Name("scott")}}, "Please input Password", "edtPassword"},
        {"Oracle", {{Name("edtUsername"), Name("scott")}, {Name("edtPassword"), Name("tiger")}}, "Please input Server IP", "edtServer"},
        {"Oracle",
         {{Name("edtUsername"), Name("scott")}, {Name("edtPassword"), Name("tiger")}, {Name("edtServer"), Name("db")}, {Name("edtPort"), Name("")}},
         "Please input Port", "edtPort"},
        {"Oracle",
         {{Name("edtUsername"), Name("scott")}, {Name("edtPassword"), Name("tiger")}, {Name("edtServer"), Name("db")}, {Name("edtPort"), Name("1521")}},
         "Please input Database", "edtSID"},
        {"Oracle",
         {{Name("cbbProtocol"), Name("OCI Connect")}, {Name("edtUsername"), Name("scott")}, {Name("edtPassword"), Name("tiger")}},
         "Please select or input Database", "cbbAlias"},
        {"SQLite", {}, "Please input Database", "edtDatabase"},
        {"SQLite", {{Name("edtDatabase"), Name("/no/such/folder/x.db")}},
         "The folder \"/no/such/folder\" of the database file does not exist.", "edtDatabase"},
        {"PostgreSQL", {}, "Please input Username", "edtUsername"},
        {"PostgreSQL", {{Name("edtUsername"), Name("u")}}, "Please input Server IP", "edtServer"},
        {"PostgreSQL", {{Name("edtUsername"), Name("u")}, {Name("edtServer"), Name("h")}, {Name("edtPort"), Name("")}}, "Please input Port", "edtPort"},
        {"PostgreSQL", {{Name("edtUsername"), Name("u")}, {Name("edtServer"), Name("h")}, {Name("edtPort"), Name("5432")}}, "Please input Database", "edtDatabase"},
        // The tunnel's fields come after the kind's own, and only when it is used.
        {"PostgreSQL", {{Name("chkUseSSH"), Name("1")}, {Name("edtUsername"), Name("u")}}, "Please input Server IP", "edtServer"},
        {"PostgreSQL", {{Name("chkUseSSH"), Name("1")}, {Name("edtUsername"), Name("u")}, {Name("edtServer"), Name("h")}, {Name("edtDatabase"), Name("d")}},
         "Please input SSH Host", "edtSSHHost"},
        {"Oracle",
         {{Name("chkUseSSH"), Name("1")}, {Name("edtUsername"), Name("scott")}, {Name("edtPassword"), Name("tiger")}, {Name("edtServer"), Name("db")},
          {Name("edtSID"), Name("orcl")}, {Name("edtSSHHost"), Name("gate")}, {Name("edtSSHPort"), Name("22x")}},
         "Please input SSH Port", "edtSSHPort"},
        {"PostgreSQL",
         {{Name("chkUseSSH"), Name("1")}, {Name("edtUsername"), Name("u")}, {Name("edtServer"), Name("h")}, {Name("edtDatabase"), Name("d")},
          {Name("edtSSHHost"), Name("gate")}, {Name("edtSSHPort"), Name("22")}},
         "Please input SSH User Name", "edtSSHUserName"},
    };
    return cases;
}

}  // namespace

// Each case starts from the same baseline before its own fields are applied, so cases do not carry
// values over from one another.
TEST_F(LogonFormTest, EachMissingFieldIsNamedAndGetsTheFocus)
{
    for (const InputCheckCase& check : InputCheckCases()) {
        ChooseKind(check.Kind);
        // Start from empty fields, except the ports the form fills in.
        for (QLineEdit* edit : form.findChildren<QLineEdit*>())
            edit->clear();
        // The baseline is applied first, and the case's fields later override it, for example the
        // port "1" becoming "".
        Fill({{S("cbbProtocol"), S("TCP/IP Connect")}, {S("edtPort"), S("1")}, {S("chkUseSSH"), S("0")}});
        Fill(check.Fields);
        EXPECT_EQ(ConnectAndTakeMessage(), S(check.Message)) << check.Kind << " " << check.Message;
        ASSERT_NE(form.focusWidget(), nullptr) << check.Message;
        EXPECT_EQ(form.focusWidget()->objectName(), S(check.Focus)) << check.Message;
        // A rejected input check never tries to connect, so the status stays "Not Connected." and
        // the logon stays unconnected.
        EXPECT_EQ(Control<QLabel>("lblConnect").text(), S("Not Connected.")) << check.Message;
        EXPECT_FALSE(logon.IsConnected());
    }
}

TEST_F(LogonFormTest, ADatabaseThatCannotBeReachedShowsCannotConnectInRedAndTheDialogStaysUsable)
{
    // Repeated plain text gives a file that exists and is not empty, so the input checks pass and
    // SQLite itself refuses it.
    const QString notADatabase = dir.WriteFile(S("notes.db"), QByteArray("plain text, no database here\n").repeated(40));
    struct FailureCase {
        const char* Kind;
        std::map<QString, QString> Fields;
        const char* MessagePart;
    };
    const std::vector<FailureCase> cases = {
        {"SQLite", {{S("edtDatabase"), notADatabase}}, "not a database"},
        {"PostgreSQL",
         {{S("edtServer"), S("127.0.0.1")}, {S("edtPort"), S("1")}, {S("edtDatabase"), S("db")}, {S("edtUsername"), S("u")}},
         "127.0.0.1"},
    };
    for (const FailureCase& failure : cases) {
        ChooseKind(failure.Kind);
        Fill(failure.Fields);
        const QString message = ConnectAndTakeMessage();
        EXPECT_TRUE(message.contains(S(failure.MessagePart))) << message.toStdString();
        EXPECT_EQ(Control<QLabel>("lblConnect").text(), S("Cannot Connect.")) << failure.Kind;
        EXPECT_EQ(StatusColor(), QColor(Qt::red)) << failure.Kind;
        EXPECT_FALSE(logon.IsConnected());
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(Control<QPushButton>("btnConnect").isEnabled());
        EXPECT_TRUE(Control<QComboBox>("cbbDbKind").isEnabled());
    }
}

// When the OCI protocol fails, the message must end with the advice to switch to TCP/IP.
TEST_F(LogonFormTest, OciConnectWithoutAnOracleClientAdvisesTcpIp)
{
    ChooseKind("Oracle");
    // cbbAlias sorts before cbbProtocol, so both in one Fill would try the alias before the
    // protocol change could reveal it. The hidden alias would then be skipped, hence two calls.
    Fill({{S("cbbProtocol"), S("OCI Connect")}});
    Fill({{S("edtUsername"), S("scott")},
          {S("edtPassword"), S("tiger")},
          {S("cbbAlias"), S("NOSUCHALIAS")}});
    const QString message = ConnectAndTakeMessage();
    EXPECT_TRUE(message.endsWith(S("\r\nCan not connect with protocol \"OCI Connect\", please try with protocol \"TCP/IP Connect\".")))
        << message.toStdString();
    EXPECT_EQ(Control<QLabel>("lblConnect").text(), S("Cannot Connect."));
}

// The database file does not exist yet, but its folder does, so the input checks pass. The dialog
// accepts and hides itself once connected.
TEST_F(LogonFormTest, ASuccessfulLogonIsStoredAndOfferedAgain)
{
    const QString file = dir.FilePath(S("orders.db"));
    ChooseKind("SQLite");
    Fill({{S("edtDatabase"), file}});
    Control<QPushButton>("btnConnect").click();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.Connecting() && !form.isVisible(); }));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(logon.IsConnected());
    EXPECT_EQ(Control<QLabel>("lblConnect").text(), S("Connected."));
    EXPECT_EQ(StatusColor(), QColor(Qt::darkGreen));
    EXPECT_TRUE(RecentDatabaseNames(S("Software\\Karsett\\SQLiteList")).contains(file));
    EXPECT_EQ(ReadLastServer(S("Software\\Karsett\\SQLiteList")), file);

    // The next start offers the same kind and database.
    const auto nextFactory = TDBObjectFactory::Create(S("Oracle"));
    TDBLogonForm next(dynamic_cast<TUniDBLogon&>(nextFactory->Logon()));
    next.show();
    EXPECT_EQ(FindControl<QComboBox>(next, S("cbbDbKind")).currentText(), S("SQLite"));
    EXPECT_EQ(FindControl<QComboBox>(next, S("cbbRecentDatabases")).currentText(), file);
    // The current stacked page is searched because several pages can carry a field named
    // edtDatabase.
    const QWidget& fields = *FindControl<QStackedWidget>(next, S("stkSettings")).currentWidget();
    EXPECT_EQ(FindControl<QLineEdit>(fields, S("edtDatabase")).text(), file);
}

TEST_F(LogonFormTest, AStoredTunnelIsShownAndKeptWhenTheLogonFails)
{
    ChooseKind("PostgreSQL");
    auto& stored = dynamic_cast<TPostgresDBLogonOption&>(logon.LogonOption());
    stored.Server = S("127.0.0.1");
    stored.Port = S("1");
    stored.Database = S("sales");
    stored.Username = S("clerk");
    stored.UseSSH = true;
    stored.SSHOption.SSHHost = S("127.0.0.1");
    stored.SSHOption.SSHPort = 1;
    stored.SSHOption.SSHUserName = S("tunnel");
    const QString entry = S("clerk@127.0.0.1:1:sales");
    // The options are saved under an entry and that entry is marked as the last server. The
    // in-memory options are then reset, so whatever the form shows must come from storage.
    stored.SaveToRegistry(entry);
    WriteLastServer(stored.GetRegistryKey(), entry);
    stored = TPostgresDBLogonOption();

    // Switching to SQLite and back makes the form reload the PostgreSQL settings, including the
    // tunnel.
    ChooseKind("SQLite");
    EXPECT_TRUE(Control<QWidget>("grpSSH").isHidden()) << "a database file has no tunnel";
    ChooseKind("PostgreSQL");
    EXPECT_FALSE(Control<QWidget>("grpSSH").isHidden());
    EXPECT_TRUE(Control<QCheckBox>("chkUseSSH").isChecked());
    EXPECT_EQ(Control<QLineEdit>("edtSSHHost").text(), S("127.0.0.1"));
    EXPECT_EQ(Control<QLineEdit>("edtSSHPort").text(), S("1"));
    EXPECT_EQ(Control<QLineEdit>("edtSSHUserName").text(), S("tunnel"));
    EXPECT_TRUE(Control<QLineEdit>("edtSSHHost").isEnabled());

    // Nothing listens on port 1: the tunnel fails, and the settings the
    // dialog hands on still hold it.
    const QString message = ConnectAndTakeMessage();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(Control<QLabel>("lblConnect").text(), S("Cannot Connect."));
    const TDBLogonOption& handedOn = logon.LogonOption();
    EXPECT_TRUE(handedOn.UseSSH);
    EXPECT_EQ(handedOn.SSHOption.SSHHost, S("127.0.0.1"));
    EXPECT_EQ(handedOn.SSHOption.SSHPort, 1);
    EXPECT_EQ(handedOn.SSHOption.SSHUserName, S("tunnel"));

    // Unchecking the tunnel disables its fields, the reverse of the enabled state checked above.
    Control<QCheckBox>("chkUseSSH").setChecked(false);
    EXPECT_FALSE(Control<QLineEdit>("edtSSHHost").isEnabled());
}

// Each mode sets its captions and visibility. Switching back to single logon restores the Connect
// caption and status text that config mode had changed.
TEST_F(LogonFormTest, UseModesSetCaptionsAndHideControls)
{
    form.SetUseMode(TFormUseMode::fumConfig);
    EXPECT_EQ(Control<QPushButton>("btnConnect").text(), S("Test Connection"));
    EXPECT_EQ(Control<QLabel>("lblConnect").text(), QString());
    form.SetUseMode(TFormUseMode::fumSwitchLogon);
    EXPECT_TRUE(Control<QPushButton>("btnConnect").isHidden());
    EXPECT_TRUE(Control<QPushButton>("btnHelp").isHidden());
    EXPECT_TRUE(Control<QLabel>("lblConnect").isHidden());
    form.SetUseMode(TFormUseMode::fumSingleLogon);
    EXPECT_EQ(form.windowTitle(), S("Logon - Quillmar"));
    EXPECT_EQ(Control<QPushButton>("btnConnect").text(), S("Connect"));
    EXPECT_EQ(Control<QLabel>("lblConnect").text(), S("Not Connected."));
}

TEST_F(LogonFormTest, AMissingControlIsNamedWithTheForm)
{
    // The form's object name is set so that the error message can name it.
    form.setObjectName(S("TDBLogonForm"));
    try {
        FindControl<QWidget>(form, S("edtNothing"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), S("Can not find 'edtNothing' in 'TDBLogonForm'"));
    }
    // Names compare without regard to case.
    EXPECT_EQ(FindControl<QPushButton>(form, S("BTNCONNECT")).objectName(), S("btnConnect"));
}

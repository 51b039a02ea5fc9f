#include "../connection/SSHTestServer.h"

#include "connection/DBObjectFactory.h"
#include "connection/PostgresDBLogonOption.h"
#include "connection/RecentDatabases.h"
#include "connection/UniDBLogon.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/DBLogonForm.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// The logon dialog through the fixture's sshd to its PostgreSQL server.
class SSHLogonFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << "run these tests through ctest, whose sshd and postgres fixtures start the servers";
        QFile::remove(KnownHostsFile());
        if (server.Password().isEmpty())
            server.InstallUserKey();
        form.show();
    }

    template <typename T>
    T& Control(const char* name)
    {
        return FindControl<T>(form, S(name));
    }

    // Fills the database and the tunnel; the database host is one nobody
    // can reach, so only the SSH server's side of the tunnel can serve.
    void FillTunnelledLogon()
    {
        Q_EMIT Control<QComboBox>("cbbDbKind").textActivated(S("PostgreSQL"));
        const QWidget& fields = *Control<QStackedWidget>("stkSettings").currentWidget();
        FindControl<QLineEdit>(fields, S("edtServer")).setText(S("db.invalid"));
        FindControl<QLineEdit>(fields, S("edtPort")).setText(QString::number(server.PostgresPort()));
        FindControl<QLineEdit>(fields, S("edtDatabase")).setText(server.Postgres().Database);
        FindControl<QLineEdit>(fields, S("edtUsername")).setText(server.Postgres().Username);
        FindControl<QLineEdit>(fields, S("edtPassword")).setText(server.Postgres().Password);
        Control<QCheckBox>("chkUseSSH").setChecked(true);
        Control<QLineEdit>("edtSSHHost").setText(server.Host());
        Control<QLineEdit>("edtSSHPort").setText(QString::number(server.Port()));
        Control<QLineEdit>("edtSSHUserName").setText(server.User());
        Control<QLineEdit>("edtSSHPassword").setText(server.Password());
    }

    // Connects, answering the question about the server's key with the
    // button given; returns the question. `next` acts on the window that
    // opens after the question, if one is expected.
    QString ConnectAnsweringKeyQuestion(QMessageBox::StandardButton answer, std::function<void(QWidget&)> next = {})
    {
        QString question;
        std::unique_ptr<test::TModalWatcher> afterQuestion;
        test::TModalWatcher watcher([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            question = box.text();
            // Made while the question is open, so that it waits for the next window.
            if (next)
                afterQuestion = std::make_unique<test::TModalWatcher>(next);
            box.button(answer)->click();
        });
        Control<QPushButton>("btnConnect").click();
        EXPECT_TRUE(test::WaitUntil([&] {
            return watcher.Acted() && !form.Connecting() && (!next || (afterQuestion && afterQuestion->Acted()));
        }));
        return question;
    }

    test::TSSHTestServer server;
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("Oracle"));
    TUniDBLogon& logon = dynamic_cast<TUniDBLogon&>(factory->Logon());
    TDBLogonForm form{logon};
};

}  // namespace

TEST_F(SSHLogonFormTest, AnAcceptedServerKeyLetsTheTunnelledLogonThroughAndIsRemembered)
{
    FillTunnelledLogon();
    const QString question = ConnectAnsweringKeyQuestion(QMessageBox::Ok);
    ASSERT_FALSE(server.Fingerprint().isEmpty());
    EXPECT_TRUE(question.contains(server.Fingerprint())) << question.toStdString();
    ASSERT_TRUE(logon.IsConnected());
    EXPECT_TRUE(logon.SSHConnection()->IsActive());
    EXPECT_TRUE(QFile::exists(KnownHostsFile()));

    // The stored entry keeps the tunnel, so the next logon offers it.
    TPostgresDBLogonOption stored;
    stored.LoadFromRegistry(ReadLastServer(stored.GetRegistryKey()));
    EXPECT_TRUE(stored.UseSSH);
    EXPECT_EQ(stored.SSHOption.SSHHost, server.Host());
    EXPECT_EQ(stored.SSHOption.SSHPort, server.Port());
    EXPECT_EQ(stored.SSHOption.SSHUserName, server.User());
}

TEST_F(SSHLogonFormTest, ARefusedServerKeyLeavesTheWindowLoggedOffAndUsable)
{
    FillTunnelledLogon();
    QString failure;
    ConnectAnsweringKeyQuestion(QMessageBox::Cancel, [&](QWidget& box) { failure = test::TakeMessageBoxText(box); });
    EXPECT_TRUE(failure.contains(server.Fingerprint())) << failure.toStdString();
    EXPECT_FALSE(logon.IsConnected());
    EXPECT_FALSE(QFile::exists(KnownHostsFile()));
    EXPECT_EQ(FindControl<QWidget>(form, S("lblConnect")).property("text").toString(), S("Cannot Connect."));
    EXPECT_TRUE(Control<QPushButton>("btnConnect").isEnabled());
}

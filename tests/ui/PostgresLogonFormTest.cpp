/*
 * Exercises the logon dialog against the running PostgreSQL test server, whose host, port,
 * database and user come from the service environment that SetUp reads. LogOn picks PostgreSQL,
 * fills that kind's fields page and clicks Connect. When it is given a message pointer, it first
 * arms a modal watcher that captures the text of the failure's message box. One test checks that a
 * wrong password leaves the dialog disconnected, with a red status and Connect still enabled. The
 * other drives logon through the main window's action and checks that the factory ends up a
 * connected PostgreSQL one.
 */
#include "connection/UniDBLogon.h"
#include "connection/DBObjectFactory.h"
#include "support/Utf8Text.h"
#include "support/QtPrinting.h"
#include "support/ServiceEnv.h"
#include "ui/DBLogonForm.h"
#include "ui/FindControl.h"
#include "ui/MainActions.h"
#include "ui/MainForm.h"
#include "ui/ModalWatcher.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

using quillmar::test::S;

// The logon dialog against the test PostgreSQL server.
class PostgresLogonFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the server's settings every test would fail on connection, so SetUp stops at
        // once with a hint about how to start the server.
        server = test::ReadServiceEnv(S("postgres"));
        ASSERT_FALSE(server.IsEmpty()) << "The PostgreSQL test server is not running; run these tests through ctest, "
                                          "whose \"postgres\" fixture starts it.";
    }

    QString Setting(const char* name) const { return server.Value(S(name)); }

    // Fills the PostgreSQL fields of the logon dialog and connects; the
    // message box a failure shows goes to `message`.
    void LogOn(QWidget& dialog, const QString& password, QString* message)
    {
        // Emitting textActivated imitates a user's pick, which is what switches the stacked
        // settings to the PostgreSQL page read on the next line; setting the combo's text alone
        // does not emit this signal.
        Q_EMIT FindControl<QComboBox>(dialog, S("cbbDbKind")).textActivated(S("PostgreSQL"));
        const QWidget& fields = *FindControl<QStackedWidget>(dialog, S("stkSettings")).currentWidget();
        FindControl<QLineEdit>(fields, S("edtServer")).setText(Setting("QUILLMAR_PG_HOST"));
        FindControl<QLineEdit>(fields, S("edtPort")).setText(Setting("QUILLMAR_PG_PORT"));
        FindControl<QLineEdit>(fields, S("edtDatabase")).setText(Setting("QUILLMAR_PG_DATABASE"));
        FindControl<QLineEdit>(fields, S("edtUsername")).setText(Setting("QUILLMAR_PG_USER"));
        FindControl<QLineEdit>(fields, S("edtPassword")).setText(password);
        // The watcher is created before the click, so it is already polling when the failure's
        // modal box appears; it replaces any earlier watcher.
        if (message)
            failure = std::make_unique<test::TModalWatcher>([message](QWidget& box) { *message = test::TakeMessageBoxText(box); });
        FindControl<QPushButton>(dialog, S("btnConnect")).click();
    }

    TNameValueList server;
    // The factory starts as Oracle; the main-window test expects choosing PostgreSQL in the dialog
    // to change its type.
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("Oracle"));
    std::unique_ptr<test::TModalWatcher> failure;
};

}  // namespace

TEST_F(PostgresLogonFormTest, AWrongPasswordShowsTheServersMessageAndCannotConnectInRed)
{
    TDBLogonForm form(dynamic_cast<TUniDBLogon&>(factory->Logon()));
    form.show();
    QString message;
    LogOn(form, S("not the password"), &message);
    // The test waits until the watcher has handled the message box, and only then are the message
    // and the status label read.
    ASSERT_TRUE(test::WaitUntil([&] { return failure->Acted(); }));
    EXPECT_TRUE(message.contains(S("password authentication failed"))) << message.toStdString();
    auto& status = FindControl<QLabel>(form, S("lblConnect"));
    EXPECT_EQ(status.text(), S("Cannot Connect."));
    EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(factory->Logon().IsConnected());
    EXPECT_TRUE(FindControl<QPushButton>(form, S("btnConnect")).isEnabled());
}

TEST_F(PostgresLogonFormTest, TheMainWindowLogsOnToTheServer)
{
    TMainForm form(*factory);
    // This watcher answers the logon dialog that the action opens; nullptr means no message-box
    // watcher is armed, because a correct password is given.
    const test::TModalWatcher logon([&](QWidget& dialog) { LogOn(dialog, Setting("QUILLMAR_PG_PASSWORD"), nullptr); });
    FindControl<QAction>(form, S("actLogon")).trigger();
    ASSERT_TRUE(form.IsLoggedOn());
    EXPECT_EQ(factory->DbType(), S("PostgreSQL"));
    EXPECT_TRUE(factory->Logon().CheckConnection());
    EXPECT_TRUE(FindControl<QAction>(form, S("actLogoff")).isEnabled());
    EXPECT_FALSE(FindControl<QAction>(form, S("actLogon")).isEnabled());
}

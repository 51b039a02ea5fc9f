#include "connection/UniDBLogon.h"
#include "connection/DBObjectFactory.h"
#include "kinds/DatabaseKinds.h"
#include "foundation/Logger.h"
#include "support/TestHome.h"
#include "ui/DBLogonForm.h"
#include "ui/DesktopApplication.h"
#include "ui/ErrorReportDlg.h"
#include "ui/FindControl.h"
#include "ui/FormManager.h"
#include "ui/LogForm.h"
#include "ui/MainForm.h"
#include "ui/OracleLoadOptionDlg.h"
#include "ui/RenameTabDlg.h"
#include "ui/SessionSaveDlg.h"
#include "ui/StartOptions.h"
#include "ui/StartTaskDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

// Shows the window, lets it lay itself out and saves what it draws.
bool Save(QWidget& window, const QString& folder, const char* name)
{
    window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString file = folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png");
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    window.hide();
    return saved;
}

void ShowKind(TDBLogonForm& form, const QString& kind)
{
    Q_EMIT FindControl<QComboBox>(form, QStringLiteral("cbbDbKind")).textActivated(kind);
}

}  // namespace

// Renders the windows of the manual into the folder given, with a throw-away
// home so no real settings show.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (argc != 2 || !test::UseThrowAwayHome(home))
        return 2;
    TDesktopApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = true;

    RegisterDatabaseKinds();
    const auto factory = TDBObjectFactory::Create(QStringLiteral("Oracle"));
    auto& logon = dynamic_cast<TUniDBLogon&>(factory->Logon());
    {
        TDBLogonForm form(logon);
        form.show();
        ShowKind(form, QStringLiteral("SQLite"));
        auto& fields = *FindControl<QStackedWidget>(form, QStringLiteral("stkSettings")).currentWidget();
        FindControl<QLineEdit>(fields, QStringLiteral("edtDatabase")).setText(QStringLiteral("/home/anna/data/orders.db"));
        ok &= Save(form, folder, "logon-sqlite");
        form.show();
        ShowKind(form, QStringLiteral("PostgreSQL"));
        ok &= Save(form, folder, "logon-postgresql");
        form.show();
        FindControl<QCheckBox>(form, QStringLiteral("chkUseSSH")).setChecked(true);
        FindControl<QLineEdit>(form, QStringLiteral("edtSSHHost")).setText(QStringLiteral("gateway.example.com"));
        FindControl<QLineEdit>(form, QStringLiteral("edtSSHUserName")).setText(QStringLiteral("anna"));
        ok &= Save(form, folder, "logon-ssh");
        FindControl<QCheckBox>(form, QStringLiteral("chkUseSSH")).setChecked(false);
        form.show();
        ShowKind(form, QStringLiteral("Oracle"));
        ok &= Save(form, folder, "logon-oracle");
    }
    logon.LogonFromParams({QStringLiteral("dbtype=sqlite"), QStringLiteral("database=") + QDir::homePath() + QStringLiteral("/orders.db")});
    SetNotShowOnStart(true);
    {
        TMainForm form(*factory);
        form.resize(952, 666);
        ok &= Save(form, folder, "main-window");
    }
    {
        TStartTaskDlg dialog;
        ok &= Save(dialog, folder, "start-dialog");
    }
    {
        TOracleLoadOptionDlg dialog(QStringLiteral("Oracle"));
        ok &= Save(dialog, folder, "settings");
    }
    {
        TSessionSaveDlg dialog(QStringLiteral("Save Session (orders.json  into ORDERS)"), QStringLiteral("orders import"),
                               QStringLiteral("1 To 1 Json Import Session (*.jif)|*.jif"), QStringLiteral("jif"));
        ok &= Save(dialog, folder, "save-session");
    }
    {
        TLogForm dialog;
        dialog.resize(640, 320);
        ok &= Save(dialog, folder, "log-window");
    }
    {
        TRenameTabDlg dialog(QStringLiteral(" orders.sql"));
        ok &= Save(dialog, folder, "rename-tab");
    }
    {
        const QString message = QStringLiteral("Can not write the run log /home/anna/logs/orders.log: No space left on device");
        TErrorReportDlg dialog(message, ErrorReportText(message, QStringLiteral("Debian GNU/Linux 12 (bookworm)\r\n"
                                                                                "System Language: English\r\n"
                                                                                "System Decimal Separator: ."),
                                                        QString()));
        ok &= Save(dialog, folder, "error-report");
    }
    return ok ? 0 : 1;
}

/*
 * Drives the logon dialog. Each registered database kind has its own settings panel in a stacked
 * widget. Choosing a kind switches the logon's type, the shown panel, whether SSH is offered and
 * the recent-databases list. Connect copies the panel and SSH fields into the logon option, checks
 * them, then runs LogonWithSettings on a separate QThread with input disabled. ConnectFinished
 * runs back on the window's thread to restore the form and either report the error or remember the
 * connection.
 */
#include "ui/DBLogonForm.h"

#include "ui_DBLogonForm.h"

#include "access/DbDriverRegistry.h"
#include "connection/LogonOption.h"
#include "connection/OracleClientEnv.h"
#include "connection/RecentDatabases.h"
#include "connection/UniDBLogon.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/UserRegistry.h"
#include "ui/FindControl.h"
#include "ui/HelpTopics.h"
#include "ui/OracleLogonForm.h"
#include "ui/PostgresLogonForm.h"
#include "ui/SSHLogonFields.h"
#include "ui/SqliteLogonForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace quillmar::ui {

namespace {

const QString LastDbTypeValue = QStringLiteral("LastDbType");

// Any kind other than SQLite or PostgreSQL gets the Oracle panel.
TDBLogonPanel* CreatePanel(const QString& kind)
{
    if (kind == QLatin1String("SQLite"))
        return new TSqliteLogonForm;
    if (kind == QLatin1String("PostgreSQL"))
        return new TPostgresLogonForm;
    return new TOracleLogonForm;
}

}  // namespace

TDBLogonForm::TDBLogonForm(TUniDBLogon& logon, QWidget* parent)
    : QDialog(parent), FLogon(logon), FUi(std::make_unique<Ui::TDBLogonForm>())
{
    FUi->setupUi(this);
    // The controls the logic needs, found by name as the form names them.
    FRecentDatabases = &FindControl<QComboBox>(*this, QStringLiteral("cbbRecentDatabases"));
    FStatus = &FindControl<QLabel>(*this, QStringLiteral("lblConnect"));
    FConnectButton = &FindControl<QPushButton>(*this, QStringLiteral("btnConnect"));
    FHelpButton = &FindControl<QPushButton>(*this, QStringLiteral("btnHelp"));
    FSSHFields = std::make_unique<TSSHLogonFields>(*this);
    for (const QString& kind : TDbDriverRegistry::Instance().Kinds()) {
        TDBLogonPanel* panel = CreatePanel(kind);
        FPanels[kind] = panel;
        FUi->stkSettings->addWidget(panel);
        FUi->cbbDbKind->addItem(kind);
    }
    connect(FUi->cbbDbKind, &QComboBox::textActivated, this, &TDBLogonForm::ChooseKind);
    connect(FRecentDatabases, &QComboBox::textActivated, this, &TDBLogonForm::ShowRecentEntry);
    connect(FConnectButton, &QPushButton::clicked, this, &TDBLogonForm::Connect);
    connect(FUi->btnCancel, &QPushButton::clicked, this, &TDBLogonForm::reject);
    connect(FHelpButton, &QPushButton::clicked, this, &TDBLogonForm::ShowHelp);
    // Applies the default mode so the buttons, title and status match it before any caller sets
    // another.
    SetUseMode(FUseMode);
}

TDBLogonForm::~TDBLogonForm()
{
    // The worker uses the logon; it must end before the dialog goes.
    if (FWorker) {
        // Blocks until LogonWithSettings returns; once the finished handler has run, FWorker is
        // null and nothing is waited for.
        FWorker->wait();
        delete FWorker;
    }
}

QString TDBLogonForm::LastDbKind()
{
    return ReadRegistryString(registry_keys::Quillmar, LastDbTypeValue);
}

void TDBLogonForm::SetUseMode(TFormUseMode mode)
{
    // Adds 16 pixels to the button's current size hint only on the switch into config mode, so
    // repeated calls do not widen it further.
    if (mode == TFormUseMode::fumConfig && FUseMode != TFormUseMode::fumConfig)
        FConnectButton->setMinimumWidth(FConnectButton->sizeHint().width() + 16);
    FUseMode = mode;
    if (mode == TFormUseMode::fumSingleLogon)
        setWindowTitle(QStringLiteral("Logon - Quillmar"));
    const bool switching = mode == TFormUseMode::fumSwitchLogon;
    FConnectButton->setHidden(switching);
    FHelpButton->setHidden(switching);
    FStatus->setHidden(switching);
    FConnectButton->setText(mode == TFormUseMode::fumConfig ? QStringLiteral("Test Connection") : QStringLiteral("Connect"));
    ShowStatus(InitialStatus(mode));
}

void TDBLogonForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QString last = LastDbKind();
    // The kind saved after the last successful connect wins while it is still registered;
    // otherwise the logon's own type is used. This runs on every show, so reopening the dialog
    // resets the kind.
    ChooseKind(TDbDriverRegistry::Instance().HasKind(last) ? last : FLogon.DbType());
}

void TDBLogonForm::ChooseKind(const QString& kind)
{
    FLogon.SetDbType(kind);
    // Set from the logon after SetDbType rather than from the argument, so the combo shows the
    // type the logon actually holds.
    FUi->cbbDbKind->setCurrentText(FLogon.DbType());
    FUi->stkSettings->setCurrentWidget(&CurrentPanel());
    FSSHFields->SetAvailable(CurrentPanel().ReachesServer());
    CurrentPanel().Prepare();
    FillRecentDatabases();
}

TDBLogonPanel& TDBLogonForm::CurrentPanel() const
{
    // at throws std::out_of_range when the logon's type has no panel; panels exist only for the
    // driver registry's kinds.
    return *FPanels.at(FLogon.DbType());
}

void TDBLogonForm::FillRecentDatabases()
{
    const QString listKey = FLogon.LogonOption().GetRegistryKey();
    const QStringList names = RecentDatabaseNames(listKey);
    FRecentDatabases->clear();
    FRecentDatabases->addItems(names);
    QString chosen = ReadLastServer(listKey);
    // Falls back to the first name when the last server saved for this list is gone. With no names
    // at all the chosen name is empty, and the panel shows the option as it stands without loading
    // an entry.
    if (!names.contains(chosen))
        chosen = names.value(0);
    if (chosen.isEmpty()) {
        ShowSettings();
        return;
    }
    FRecentDatabases->setCurrentText(chosen);
    ShowRecentEntry(chosen);
}

void TDBLogonForm::ShowRecentEntry(const QString& entryName)
{
    // Loading overwrites the logon option with the saved entry, and ShowSettings then writes it to
    // the panel and SSH fields, replacing what was typed there.
    FLogon.LogonOption().LoadFromRegistry(entryName);
    ShowSettings();
}

void TDBLogonForm::ShowSettings()
{
    CurrentPanel().ShowSettings(FLogon.LogonOption());
    FSSHFields->ShowSettings(FLogon.LogonOption());
}

QWidget& TDBLogonForm::InputControl(const QString& name) const
{
    const auto inPanel = CurrentPanel().findChildren<QWidget*>(name);
    // The current panel is searched first, so a control found there wins over a same-named one
    // elsewhere in the dialog.
    return inPanel.isEmpty() ? FindControl<QWidget>(*this, name) : *inPanel.first();
}

bool TDBLogonForm::ConfirmServerKey(const QString& question)
{
    bool accepted = false;
    // BlockingQueuedConnection makes the calling thread wait until the question box closes on the
    // dialog's thread, which is why accepted can be a local captured by reference. The call must
    // come from a thread other than the dialog's.
    QMetaObject::invokeMethod(
        this,
        [this, &question, &accepted] {
            accepted = QMessageBox::question(this, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel)
                       == QMessageBox::Ok;
        },
        Qt::BlockingQueuedConnection);
    return accepted;
}

void TDBLogonForm::ShowStatus(TLogonStatus status)
{
    FStatus->setText(LogonStatusText(status));
    QPalette palette = FStatus->palette();
    palette.setColor(QPalette::WindowText, LogonStatusColor(status, this->palette()));
    FStatus->setPalette(palette);
}

void TDBLogonForm::SetInputEnabled(bool enabled)
{
    FUi->cbbDbKind->setEnabled(enabled);
    FRecentDatabases->setEnabled(enabled);
    FUi->stkSettings->setEnabled(enabled);
    FConnectButton->setEnabled(enabled);
    FUi->btnCancel->setEnabled(enabled);
}

void TDBLogonForm::Connect()
{
    // A second click while a connect runs is ignored.
    if (FConnecting)
        return;
    TDBLogonOption& option = FLogon.LogonOption();
    CurrentPanel().TakeSettings(option);
    FSSHFields->TakeSettings(option);
    if (const auto problem = CheckLogonInput(option)) {
        QMessageBox::warning(this, windowTitle(), problem->Message);
        // On a failed check nothing is connected; focus goes to the control the check names.
        InputControl(problem->Control).setFocus();
        return;
    }
    ShowStatus(TLogonStatus::Connecting);
    SetInputEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FConnecting = true;
    // The logon and its connection are used by the worker alone until it
    // ends; the dialog's input stays disabled meanwhile.
    auto error = std::make_shared<QString>();
    // The SSH connection asks through this dialog only while this connect runs; ConnectFinished
    // clears it again.
    FLogon.SSHConnection()->ConfirmServerKey = [this](const QString& question) { return ConfirmServerKey(question); };
    QThread* worker = QThread::create([this, error] {
        try {
            FLogon.LogonWithSettings();
        } catch (const Exception& e) {
            *error = e.Message();
        } catch (const std::exception& e) {
            *error = QString::fromUtf8(e.what());
        }
    });
    // The dialog lives on the window's thread, so this handler is queued there, and
    // ConnectFinished touches widgets only on that thread.
    connect(worker, &QThread::finished, this, [this, worker, error] {
        worker->deleteLater();
        FWorker = nullptr;
        ConnectFinished(*error);
    });
    FWorker = worker;
    worker->start();
}

void TDBLogonForm::ConnectFinished(const QString& error)
{
    FConnecting = false;
    // Later reconnects run without this dialog; they refuse keys not accepted here.
    FLogon.SSHConnection()->ConfirmServerKey = nullptr;
    QApplication::restoreOverrideCursor();
    SetInputEnabled(true);
    if (!error.isEmpty()) {
        ShowStatus(TLogonStatus::CannotConnect);
        // The failure text is built from the option, the error and the Oracle home.
        QMessageBox::critical(this, windowTitle(), ConnectFailureText(FLogon.LogonOption(), error, GetOracleHome()));
        return;
    }
    // Only after a success is the connection remembered and the kind written as LastDbType, which
    // showEvent reads next time.
    FLogon.RememberConnection();
    WriteRegistryString(registry_keys::Quillmar, LastDbTypeValue, FLogon.DbType());
    TLog::Global().Debug(FLogon.LogonOption().GetLogText());
    ShowStatus(ConnectedStatus(FUseMode));
    // The entry just saved; reloading it would drop a password not kept.
    const QString entryName = FLogon.GetDescription();
    // The entry is added only if it is not listed yet, so it is never duplicated.
    if (FRecentDatabases->findText(entryName) < 0)
        FRecentDatabases->addItem(entryName);
    FRecentDatabases->setCurrentText(entryName);
    // Only single-logon mode closes on success; config and switch modes keep the dialog open.
    if (FUseMode == TFormUseMode::fumSingleLogon)
        accept();
}

void TDBLogonForm::reject()
{
    // The worker holds the connection; the dialog waits for its answer.
    if (!FConnecting)
        QDialog::reject();
}

void TDBLogonForm::ShowHelp()
{
    // Opens the manual page for the logon's current database type.
    OpenManualPage(this, LogonHelpPage(FLogon.DbType()));
}

}  // namespace quillmar::ui

/*
 * Binds the SSH group of a logon dialog by object name and moves values between it and a
 * TDBLogonOption. The check box switches the enabled state of the five detail fields. ShowSettings
 * fills the fields from the option, and TakeSettings reads them back, treating a hidden group as
 * no tunnel.
 */
#include "ui/SSHLogonFields.h"

#include "connection/LogonOption.h"
#include "ui/FindControl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace quillmar::ui {

TSSHLogonFields::TSSHLogonFields(const QWidget& dialog)
    : FGroup(FindControl<QGroupBox>(dialog, QStringLiteral("grpSSH")))
    , FUseSSH(FindControl<QCheckBox>(dialog, QStringLiteral("chkUseSSH")))
    , FHost(FindControl<QLineEdit>(dialog, QStringLiteral("edtSSHHost")))
    , FPort(FindControl<QLineEdit>(dialog, QStringLiteral("edtSSHPort")))
    , FUserName(FindControl<QLineEdit>(dialog, QStringLiteral("edtSSHUserName")))
    , FPassword(FindControl<QLineEdit>(dialog, QStringLiteral("edtSSHPassword")))
    , FSavePassword(FindControl<QCheckBox>(dialog, QStringLiteral("chkSSHSavePassword")))
{
    // The group is the connection's context object, so the link ends with the group; the call that
    // follows sets the first state.
    QObject::connect(&FUseSSH, &QCheckBox::toggled, &FGroup, [this] { EnableFields(); });
    EnableFields();
}

void TSSHLogonFields::SetAvailable(bool available)
{
    FGroup.setVisible(available);
}

void TSSHLogonFields::EnableFields()
{
    const bool on = FUseSSH.isChecked();
    for (QWidget* field : {static_cast<QWidget*>(&FHost), static_cast<QWidget*>(&FPort),
                           static_cast<QWidget*>(&FUserName), static_cast<QWidget*>(&FPassword),
                           static_cast<QWidget*>(&FSavePassword)})
        field->setEnabled(on);
}

void TSSHLogonFields::ShowSettings(const TDBLogonOption& option)
{
    const TSSHConnectionOption& ssh = option.SSHOption;
    FUseSSH.setChecked(option.UseSSH);
    FHost.setText(ssh.SSHHost);
    // A port of 0 or less shows as the default port.
    FPort.setText(QString::number(ssh.SSHPort > 0 ? ssh.SSHPort : TSSHConnectionOption::DefaultSSHPort));
    FUserName.setText(ssh.SSHUserName);
    FPassword.setText(ssh.SSHPassword);
    FSavePassword.setChecked(ssh.SSHSavePassword);
    EnableFields();
}

void TSSHLogonFields::TakeSettings(TDBLogonOption& option) const
{
    if (FGroup.isHidden()) {
        option.UseSSH = false;
        return;
    }
    option.UseSSH = FUseSSH.isChecked();
    TSSHConnectionOption& ssh = option.SSHOption;
    ssh.SSHHost = FHost.text().trimmed();
    // Not a port number: 0, which the input check names.
    ssh.SSHPort = FPort.text().trimmed().toInt();
    ssh.SSHUserName = FUserName.text().trimmed();
    // The password is taken as typed, spaces included, unlike the other fields.
    ssh.SSHPassword = FPassword.text();
    ssh.SSHSavePassword = FSavePassword.isChecked();
}

}  // namespace quillmar::ui

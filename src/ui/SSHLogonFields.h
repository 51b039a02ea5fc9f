#pragma once

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace quillmar {
class TDBLogonOption;
}

namespace quillmar::ui {

// The SSH tunnel fields of the logon dialog. They are shared by every kind
// that reaches a server; a kind without one (a database file) hides them and
// never tunnels.
class TSSHLogonFields {
public:
    // Finds the fields by their object names in the dialog.
    explicit TSSHLogonFields(const QWidget& dialog);

    void SetAvailable(bool available);
    void ShowSettings(const TDBLogonOption& option);
    // Writes the fields into the settings; without the fields the settings
    // never tunnel, and their stored SSH values are left as they were.
    void TakeSettings(TDBLogonOption& option) const;

private:
    void EnableFields();

    QGroupBox& FGroup;
    QCheckBox& FUseSSH;
    QLineEdit& FHost;
    QLineEdit& FPort;
    QLineEdit& FUserName;
    QLineEdit& FPassword;
    QCheckBox& FSavePassword;
};

}  // namespace quillmar::ui

#pragma once

#include "ui/LogonChecks.h"

#include <QDialog>

#include <map>
#include <memory>

namespace Ui {
class TDBLogonForm;
}

class QComboBox;
class QLabel;
class QPushButton;
class QThread;

namespace quillmar {
class TUniDBLogon;
}

namespace quillmar::ui {

class TDBLogonPanel;
class TSSHLogonFields;

// The logon dialog: the database kind, the recent databases of that kind,
// the kind's fields, the status line and the connect button. Connecting
// runs off the window's thread; the dialog waits for it without freezing.
class TDBLogonForm : public QDialog {
public:
    explicit TDBLogonForm(TUniDBLogon& logon, QWidget* parent = nullptr);
    ~TDBLogonForm() override;

    void SetUseMode(TFormUseMode mode);
    TFormUseMode UseMode() const { return FUseMode; }
    // Whether a connect is running.
    bool Connecting() const { return FConnecting; }

    // The kind the dialog shows first: the one used last.
    static QString LastDbKind();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ChooseKind(const QString& kind);
    void FillRecentDatabases();
    void ShowRecentEntry(const QString& entryName);
    TDBLogonPanel& CurrentPanel() const;
    void ShowSettings();
    // The control named by an input check: the current kind's, else the dialog's own.
    QWidget& InputControl(const QString& name) const;
    // Asked on the connecting thread; the question is put on the window's.
    bool ConfirmServerKey(const QString& question);
    void ShowStatus(TLogonStatus status);
    void Connect();
    void ConnectFinished(const QString& error);
    void SetInputEnabled(bool enabled);
    void ShowHelp();

    TUniDBLogon& FLogon;
    std::unique_ptr<Ui::TDBLogonForm> FUi;
    // Controls of the form, owned by it.
    QComboBox* FRecentDatabases = nullptr;
    QLabel* FStatus = nullptr;
    QPushButton* FConnectButton = nullptr;
    QPushButton* FHelpButton = nullptr;
    std::map<QString, TDBLogonPanel*> FPanels;  // by kind; owned by the stack
    std::unique_ptr<TSSHLogonFields> FSSHFields;
    TFormUseMode FUseMode = TFormUseMode::fumSingleLogon;
    bool FConnecting = false;
    QThread* FWorker = nullptr;  // the running connect; frees itself
};

}  // namespace quillmar::ui

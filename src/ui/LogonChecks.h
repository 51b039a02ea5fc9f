#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

namespace quillmar {
class TDBLogonOption;
}

namespace quillmar::ui {

// The use modes of the logon dialog.
enum class TFormUseMode { fumConfig, fumSingleLogon, fumMultiLogon, fumSwitchLogon };

// A field of the logon dialog that must be filled or mended before
// connecting: the message to show and the object name of the control that
// gets the focus.
struct TInputProblem {
    QString Message;
    QString Control;
};

// The first problem of the settings taken from the dialog, in the order the
// dialog asks for its fields; nothing when the settings can be tried.
std::optional<TInputProblem> CheckLogonInput(const TDBLogonOption& option);

// The status line of the logon dialog.
enum class TLogonStatus { None, NotConnected, Connecting, Connected, Successful, CannotConnect };
QString LogonStatusText(TLogonStatus status);
// Connecting shows in the window-text colour, success in green, failure in red.
QColor LogonStatusColor(TLogonStatus status, const QPalette& palette);
// The status after a connect in that mode: "Successful!" when testing
// settings, "Connected." otherwise.
TLogonStatus ConnectedStatus(TFormUseMode mode);
// The status the dialog starts with.
TLogonStatus InitialStatus(TFormUseMode mode);

// The error of a failed connect as the user reads it: its own text, and for
// an Oracle "OCI Connect" without an Oracle client the advice to try
// "TCP/IP Connect".
QString ConnectFailureText(const TDBLogonOption& option, const QString& error, const QString& oracleHome);

// The manual page of the logon of a kind: "logon/" + kind in lower case
// ("sql server" as "mssql") + "_logon.html".
QString LogonHelpPage(const QString& dbType);

}  // namespace quillmar::ui

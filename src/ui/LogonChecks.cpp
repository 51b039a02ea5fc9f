/*
 * Validates the logon dialog's settings and supplies the dialog's status texts, colours and help
 * page. CheckLogonInput dispatches on the option's dynamic type to a check for each kind, then
 * checks SSH only when UseSSH is set. Each check returns the first empty or invalid field as a
 * message plus the object name of the control to focus, in the order the dialog shows its fields.
 * The remaining functions map TLogonStatus and TFormUseMode to what the dialog displays.
 */
#include "ui/LogonChecks.h"

#include "connection/OracleDBLogonOption.h"
#include "connection/PostgresDBLogonOption.h"
#include "connection/SqliteDBLogonOption.h"

#include <QDir>
#include <QFileInfo>

namespace quillmar::ui {

namespace {

bool Blank(const QString& text)
{
    // Whitespace-only input counts as empty.
    return text.trimmed().isEmpty();
}

std::optional<TInputProblem> Problem(const char* message, const char* control)
{
    // Messages and control names are passed as UTF-8 literals and converted here.
    return TInputProblem{QString::fromUtf8(message), QString::fromUtf8(control)};
}

std::optional<TInputProblem> CheckOracle(const TOracleDBLogonOption& option)
{
    if (Blank(option.Username))
        return Problem("Please input Username", "edtUsername");
    // Unlike the other fields, the password is not trimmed, so a password of spaces passes this
    // check.
    if (option.Password.isEmpty())
        return Problem("Please input Password", "edtPassword");
    // OCI Connect resolves the database as an alias, so server and port are not asked for.
    if (option.Protocol == TOracleDBLogonOption::OciConnect) {
        if (Blank(option.Database))
            return Problem("Please select or input Database", "cbbAlias");
        return std::nullopt;
    }
    if (Blank(option.Server))
        return Problem("Please input Server IP", "edtServer");
    if (Blank(option.Port))
        return Problem("Please input Port", "edtPort");
    // The TCP/IP form puts Database in the edit named edtSID.
    if (Blank(option.Database))
        return Problem("Please input Database", "edtSID");
    return std::nullopt;
}

std::optional<TInputProblem> CheckPostgres(const TPostgresDBLogonOption& option)
{
    // The server may accept logons without a password (trust, peer).
    if (Blank(option.Username))
        return Problem("Please input Username", "edtUsername");
    if (Blank(option.Server))
        return Problem("Please input Server IP", "edtServer");
    if (Blank(option.Port))
        return Problem("Please input Port", "edtPort");
    if (Blank(option.Database))
        return Problem("Please input Database", "edtDatabase");
    return std::nullopt;
}

std::optional<TInputProblem> CheckSqlite(const TSqliteDBLogonOption& option)
{
    if (Blank(option.Database))
        return Problem("Please input Database", "edtDatabase");
    // SQLite would only say "unable to open database file".
    const QString folder = QFileInfo(option.Database.trimmed()).absolutePath();
    if (!QFileInfo(folder).isDir())
        return TInputProblem{QStringLiteral("The folder \"%1\" of the database file does not exist.")
                                 .arg(QDir::toNativeSeparators(folder)),
                             QStringLiteral("edtDatabase")};
    return std::nullopt;
}

std::optional<TInputProblem> CheckKind(const TDBLogonOption& option)
{
    // Each cast is tried in turn; an option of any other kind has no checks of its own and passes.
    if (const auto* oracle = dynamic_cast<const TOracleDBLogonOption*>(&option))
        return CheckOracle(*oracle);
    if (const auto* postgres = dynamic_cast<const TPostgresDBLogonOption*>(&option))
        return CheckPostgres(*postgres);
    if (const auto* sqlite = dynamic_cast<const TSqliteDBLogonOption*>(&option))
        return CheckSqlite(*sqlite);
    return std::nullopt;
}

// The SSH password may stay empty: the tunnel then logs on with the user's key.
std::optional<TInputProblem> CheckSSH(const TSSHConnectionOption& ssh)
{
    if (Blank(ssh.SSHHost))
        return Problem("Please input SSH Host", "edtSSHHost");
    // A port outside 1 to 65535 gets the same message as a missing port.
    if (ssh.SSHPort <= 0 || ssh.SSHPort > 65535)
        return Problem("Please input SSH Port", "edtSSHPort");
    if (Blank(ssh.SSHUserName))
        return Problem("Please input SSH User Name", "edtSSHUserName");
    return std::nullopt;
}

}  // namespace

std::optional<TInputProblem> CheckLogonInput(const TDBLogonOption& option)
{
    // Database fields come before SSH fields, so the focus goes to the first problem the dialog
    // shows.
    if (auto problem = CheckKind(option))
        return problem;
    if (option.UseSSH)
        return CheckSSH(option.SSHOption);
    return std::nullopt;
}

QString LogonStatusText(TLogonStatus status)
{
    switch (status) {
    case TLogonStatus::NotConnected:
        return QStringLiteral("Not Connected.");
    case TLogonStatus::Connecting:
        return QStringLiteral("Connecting ...");
    case TLogonStatus::Connected:
        return QStringLiteral("Connected.");
    case TLogonStatus::Successful:
        return QStringLiteral("Successful!");
    case TLogonStatus::CannotConnect:
        return QStringLiteral("Cannot Connect.");
    // None has no text, so an empty status line is shown.
    case TLogonStatus::None:
        break;
    }
    return {};
}

QColor LogonStatusColor(TLogonStatus status, const QPalette& palette)
{
    switch (status) {
    case TLogonStatus::Connected:
    case TLogonStatus::Successful:
        return QColor(Qt::darkGreen);
    case TLogonStatus::CannotConnect:
        return QColor(Qt::red);
    case TLogonStatus::None:
    case TLogonStatus::NotConnected:
    case TLogonStatus::Connecting:
        break;
    }
    // Every status not handled above uses the palette's normal text colour, so it matches the
    // theme.
    return palette.color(QPalette::WindowText);
}

TLogonStatus ConnectedStatus(TFormUseMode mode)
{
    // Only fumConfig, which tests settings, reports Successful; every other mode reports
    // Connected.
    return mode == TFormUseMode::fumConfig ? TLogonStatus::Successful : TLogonStatus::Connected;
}

TLogonStatus InitialStatus(TFormUseMode mode)
{
    // fumConfig starts with a blank status line because nothing is connected yet.
    return mode == TFormUseMode::fumConfig ? TLogonStatus::None : TLogonStatus::NotConnected;
}

QString ConnectFailureText(const TDBLogonOption& option, const QString& error, const QString& oracleHome)
{
    const auto* oracle = dynamic_cast<const TOracleDBLogonOption*>(&option);
    // The advice is added only for an Oracle option using OCI Connect with an empty Oracle home;
    // every other error is returned unchanged.
    if (oracle && oracle->Protocol == TOracleDBLogonOption::OciConnect && oracleHome.isEmpty())
        return error
               + QStringLiteral("\r\nCan not connect with protocol \"OCI Connect\", please try with protocol \"TCP/IP "
                                "Connect\".");
    return error;
}

QString LogonHelpPage(const QString& dbType)
{
    // "SQL Server" becomes "sql server" and then "mssql", giving "logon/mssql_logon.html";
    // "Oracle" gives "logon/oracle_logon.html".
    QString kind = dbType.toLower();
    if (kind == QLatin1String("sql server"))
        kind = QStringLiteral("mssql");
    return QStringLiteral("logon/") + kind + QStringLiteral("_logon.html");
}

}  // namespace quillmar::ui

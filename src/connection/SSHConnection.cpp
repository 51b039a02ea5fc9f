/*
 * Opens an SSH tunnel with libssh. Open sets up a session, connects, checks the server key and
 * logs on, then hands the session and a loopback listener to a TSSHForwarder, which owns both from
 * then on. Close stops the forwarder and logs its last error. The destructor and every Open call
 * Close first, so at most one forwarder is held at a time. ApplySettings and ReadSettings copy
 * host, port, user name and password to and from the stored settings.
 */
#include "connection/SSHConnection.h"

#include "connection/SSHConnectionOption.h"
#include "connection/SSHForwarder.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"

#include <QDir>
#include <QFile>

#include <libssh/libssh.h>

namespace quillmar {

namespace {

// Lets a unique_ptr free an imported libssh key.
struct KeyFree {
    void operator()(ssh_key key) const { ssh_key_free(key); }
};

QString SessionError(ssh_session session)
{
    return QString::fromUtf8(ssh_get_error(session));
}

void SetOption(ssh_session session, ssh_options_e option, const void* value)
{
    if (ssh_options_set(session, option, value) != SSH_OK)
        throw Exception(QStringLiteral("Can not set up the SSH session: ") + SessionError(session));
}

// Logs on as the tunnel's authentication kind says; raises on refusal.
// Neither the password nor the key ever reaches a message.
void Authenticate(const TSSHConnection& tunnel, ssh_session session, const QString& hostLabel)
{
    const QByteArray secret = tunnel.Password.toUtf8();
    // An empty password passes no passphrase at all rather than an empty one.
    const char* passphrase = secret.isEmpty() ? nullptr : secret.constData();
    int result = SSH_AUTH_DENIED;
    if (tunnel.Authentication == TSSHConnection::PasswordAuthentication) {
        result = ssh_userauth_password(session, nullptr, secret.constData());
    } else if (!tunnel.PrivateKeyFile.isEmpty()) {
        ssh_key raw = nullptr;
        if (ssh_pki_import_privkey_file(QFile::encodeName(tunnel.PrivateKeyFile).constData(), passphrase, nullptr, nullptr, &raw)
            != SSH_OK)
            throw Exception(QStringLiteral("Can not read the SSH private key file %1.").arg(tunnel.PrivateKeyFile));
        // Held from here, so the key is freed once the logon attempt has been made.
        const std::unique_ptr<ssh_key_struct, KeyFree> key(raw);
        result = ssh_userauth_publickey(session, nullptr, key.get());
    } else {
        result = ssh_userauth_publickey_auto(session, nullptr, passphrase);
    }
    if (result == SSH_AUTH_SUCCESS)
        return;
    // libssh may leave no message on a plain refusal; "access denied" is used in its place.
    QString reason = SessionError(session);
    if (reason.isEmpty())
        reason = QStringLiteral("access denied");
    throw Exception(QStringLiteral("SSH logon of %1 at %2 failed: %3").arg(tunnel.UserName, hostLabel, reason));
}

}  // namespace

TSSHConnection::TSSHConnection() = default;

TSSHConnection::~TSSHConnection()
{
    Close();
}

void TSSHConnection::ApplySettings(const TSSHConnectionOption& settings)
{
    HostName = settings.SSHHost.trimmed();
    // A port of 0 or below in the settings means port 22.
    Port = settings.SSHPort > 0 ? settings.SSHPort : TSSHConnectionOption::DefaultSSHPort;
    UserName = settings.SSHUserName;
    Password = settings.SSHPassword;
    // Example: a stored password "x" picks password logon; an empty one picks public-key logon,
    // which uses PrivateKeyFile or else the agent and the keys in ~/.ssh.
    Authentication = Password.isEmpty() ? PublicKeyAuthentication : PasswordAuthentication;
}

void TSSHConnection::ReadSettings(TSSHConnectionOption& settings) const
{
    settings.SSHHost = HostName;
    settings.SSHPort = Port;
    settings.SSHUserName = UserName;
    settings.SSHPassword = Password;
}

void TSSHConnection::Open()
{
    // Closing first ends any running forwarder, so a failure below leaves the tunnel closed rather
    // than half open.
    Close();
    if (RemotePort <= 0 || RemotePort > 65535)
        throw Exception(QStringLiteral("An SSH tunnel needs the port of the database server."));
    if (HostName.isEmpty())
        throw Exception(QStringLiteral("Please enter the SSH host."));
    const QString hostLabel = HostName + QLatin1Char(':') + QString::number(Port);

    // Until the session is moved into the forwarder, leaving by an exception disconnects and frees
    // it through TSSHSessionPtr.
    TSSHSessionPtr session(ssh_new());
    if (!session)
        throw Exception(QStringLiteral("Can not create an SSH session."));
    const QByteArray host = HostName.toUtf8();
    const QByteArray user = UserName.toUtf8();
    const QByteArray knownHosts = QFile::encodeName(KnownHosts.isEmpty() ? KnownHostsFile() : KnownHosts);
    // Public keys come from the home the program runs with (HOME), not the
    // one in the password database.
    const QByteArray sshDir = QFile::encodeName(QDir::homePath() + QStringLiteral("/.ssh"));
    // libssh reads the port option as an unsigned int and the timeout as a long, so each gets a
    // variable of that type.
    const unsigned int port = static_cast<unsigned int>(Port);
    const long timeout = TimeoutSeconds;
    // The user's ssh_config must not redirect the host or swap the key file.
    const bool processConfig = false;
    SetOption(session.get(), SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    SetOption(session.get(), SSH_OPTIONS_HOST, host.constData());
    SetOption(session.get(), SSH_OPTIONS_PORT, &port);
    // When no user name is given, libssh keeps its own default user.
    if (!user.isEmpty())
        SetOption(session.get(), SSH_OPTIONS_USER, user.constData());
    SetOption(session.get(), SSH_OPTIONS_TIMEOUT, &timeout);
    SetOption(session.get(), SSH_OPTIONS_SSH_DIR, sshDir.constData());
    SetOption(session.get(), SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());

    if (ssh_connect(session.get()) != SSH_OK)
        throw Exception(QStringLiteral("Can not connect to the SSH server %1: %2").arg(hostLabel, SessionError(session.get())));
    // The key check comes before Authenticate, so the password or key is offered only after the
    // check has run.
    VerifyServerKey(session.get(), hostLabel, ConfirmServerKey);
    Authenticate(*this, session.get(), hostLabel);

    std::optional<TLoopbackListener> listener = ListenOnFirstFreePort(LocalPort, LocalPortAttempts);
    if (!listener)
        throw Exception(QStringLiteral("Can not use SSH tunneling: bing listen port error."));
    // This is the port actually bound, e.g. 4219 when 4217 and 4218 were taken; a later Open
    // starts its search from it.
    LocalPort = listener->Port;
    // The destination host is HostName itself, so the database port is reached from the SSH
    // server's side.
    FForwarder = std::make_unique<TSSHForwarder>(std::move(session), std::move(*listener), host, RemotePort);
    TLog::Global().Debug(QStringLiteral("TSSHConnection.Open: 127.0.0.1:%1 to %2:%3 through %4@%5")
                             .arg(LocalPort)
                             .arg(HostName)
                             .arg(RemotePort)
                             .arg(UserName, hostLabel));
}

void TSSHConnection::Close()
{
    if (!FForwarder)
        return;
    // The error is read after Stop, so an error set while the worker was winding down is logged
    // too.
    FForwarder->Stop();
    const QString error = FForwarder->LastError();
    if (!error.isEmpty())
        TLog::Global().Debug(QStringLiteral("TSSHConnection.Close: ") + error);
    FForwarder.reset();
}

bool TSSHConnection::IsActive() const
{
    return FForwarder && FForwarder->Running();
}

QString TSSHConnection::LastError() const
{
    return FForwarder ? FForwarder->LastError() : QString();
}

}  // namespace quillmar

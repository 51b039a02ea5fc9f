#pragma once

#include "connection/SSHServerKey.h"

#include <QString>

#include <memory>

namespace quillmar {

class TSSHConnectionOption;
class TSSHForwarder;

// The SSH tunnel: logs on to an SSH server and forwards a port on
// 127.0.0.1 to the database port, reached from the SSH server at HostName.
// Every connection made to the local port gets its own channel; a worker
// thread owned by the tunnel carries the data. Close, or freeing the
// tunnel, ends the thread and every forwarded connection.
class TSSHConnection {
public:
    static inline const QString PasswordAuthentication = QStringLiteral("Password");
    static inline const QString PublicKeyAuthentication = QStringLiteral("PublicKey");
    static constexpr int FirstLocalPort = 4217;
    static constexpr int LocalPortAttempts = 20;
    static constexpr int TimeoutSeconds = 15;

    TSSHConnection();
    ~TSSHConnection();
    TSSHConnection(const TSSHConnection&) = delete;
    TSSHConnection& operator=(const TSSHConnection&) = delete;

    QString HostName;
    int Port = 22;
    QString UserName;
    // "Password" logs on with Password; anything else by public key: the
    // key in PrivateKeyFile (Password unlocks it when it is protected),
    // else the user's agent and the default keys in ~/.ssh.
    QString Authentication = PasswordAuthentication;
    QString Password;
    QString PrivateKeyFile;
    // The first port tried; after Open the port to connect to.
    int LocalPort = FirstLocalPort;
    // The database port, set before Open.
    int RemotePort = 0;
    // Accepted server keys; empty means KnownHostsFile() of the data folder.
    QString KnownHosts;
    // Asked about an unknown server key, in window mode only.
    TConfirmServerKey ConfirmServerKey;

    // Host, port, user name and password from the settings. An empty
    // password chooses public-key logon, since the settings have no other
    // way to ask for it.
    void ApplySettings(const TSSHConnectionOption& settings);
    void ReadSettings(TSSHConnectionOption& settings) const;

    // Connects, checks the server key, logs on and starts listening on the
    // first free local port from LocalPort on (LocalPortAttempts tried).
    // Closes first when open. Raises an Exception with the reason on any
    // failure, the tunnel then being closed.
    void Open();
    void Close();
    bool IsActive() const;
    // Why the tunnel stopped forwarding, or why the last connection made to
    // it could not be forwarded; empty when nothing failed.
    QString LastError() const;

private:
    std::unique_ptr<TSSHForwarder> FForwarder;
};

}  // namespace quillmar

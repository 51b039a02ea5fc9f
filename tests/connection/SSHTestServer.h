#pragma once

#include "access/DbConnection.h"
#include "connection/SSHConnection.h"
#include "foundation/NameValueList.h"

#include <QString>

#include <memory>

namespace quillmar::test {

// The throw-away sshd of the "sshd" ctest fixture and the PostgreSQL server
// of the "postgres" fixture behind it.
class TSSHTestServer {
public:
    // Empty settings when a fixture is not running.
    TSSHTestServer();

    bool IsRunning() const { return !FSsh.IsEmpty() && !FPostgres.Server.isEmpty(); }
    QString Host() const { return Ssh("QUILLMAR_SSH_HOST"); }
    int Port() const { return Ssh("QUILLMAR_SSH_PORT").toInt(); }
    QString User() const { return Ssh("QUILLMAR_SSH_USER"); }
    // Empty when the fixture could not make a password logon (not root).
    QString Password() const { return Ssh("QUILLMAR_SSH_PASSWORD"); }
    QString KeyFile() const { return Ssh("QUILLMAR_SSH_KEY_FILE"); }
    QString Fingerprint() const { return Ssh("QUILLMAR_SSH_HOST_FINGERPRINT"); }
    // "ssh-ed25519 AAAA..." of the server.
    QString HostKey() const { return Ssh("QUILLMAR_SSH_HOST_KEY"); }
    // How known_hosts names the server: "[127.0.0.1]:<port>".
    QString KnownHostsName() const;
    QString Label() const { return Host() + QLatin1Char(':') + QString::number(Port()); }

    const TDbConnectParams& Postgres() const { return FPostgres; }
    int PostgresPort() const { return FPostgres.Port; }

    // Writes a known_hosts file that trusts the server's key.
    void Trust(const QString& knownHostsFile) const;
    // Makes the fixture's key the default key of the home the tests run
    // with (a temporary one), for logons without a password.
    void InstallUserKey() const;
    // A tunnel to the PostgreSQL server, logging on with the password when
    // the fixture has one and with the key file otherwise; not yet open.
    // Its local ports start at FreeLocalPorts, not at the program's fixed
    // first port, so that runs in two build folders do not meet.
    std::unique_ptr<TSSHConnection> Tunnel() const;
    // A PostgreSQL connection to the tunnel's local end, not yet open.
    std::unique_ptr<TDbConnection> PostgresAt(int localPort) const;

private:
    QString Ssh(const char* name) const { return FSsh.Value(QString::fromLatin1(name)); }

    TNameValueList FSsh;
    TDbConnectParams FPostgres;
};

// The first of `count` ports on 127.0.0.1 that start at a port the system
// found free just now.
int FreeLocalPorts(int count);

// The first value of a query's first row, as text.
QString QueryText(TDbConnection& connection, const QString& sql);

}  // namespace quillmar::test

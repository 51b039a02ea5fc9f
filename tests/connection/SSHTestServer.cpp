/*
 * Helpers built on the settings of the sshd fixture, read from its service environment, and on the
 * PostgreSQL test parameters. They write a known_hosts entry for the server, install the fixture's
 * key as the home's default key, and build a tunnel that is configured but not yet open. They also
 * build a PostgreSQL connection to a given local port. Two free functions find a run of free
 * loopback ports and read a single value from a query.
 */
#include "SSHTestServer.h"

#include "access/DbQuery.h"
#include "foundation/Exceptions.h"
#include "support/PostgresTestServer.h"
#include "support/ServiceEnv.h"

#include "connection/LoopbackListener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace quillmar::test {

// When a fixture is not running, its settings come back empty, and IsRunning reports that.
TSSHTestServer::TSSHTestServer()
    : FSsh(ReadServiceEnv(QStringLiteral("sshd")))
    , FPostgres(PostgresTestParams())
{
}

QString TSSHTestServer::KnownHostsName() const
{
    return QStringLiteral("[%1]:%2").arg(Host()).arg(Port());
}

void TSSHTestServer::Trust(const QString& knownHostsFile) const
{
    // The parent folder may not exist yet in a fresh home; Truncate replaces any earlier content,
    // so the file holds exactly one entry.
    QDir().mkpath(QFileInfo(knownHostsFile).absolutePath());
    QFile file(knownHostsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Can not write ") + knownHostsFile);
    file.write((KnownHostsName() + QLatin1Char(' ') + HostKey() + QLatin1Char('\n')).toUtf8());
}

void TSSHTestServer::InstallUserKey() const
{
    const QString sshDir = QDir::homePath() + QStringLiteral("/.ssh");
    const QString keyFile = sshDir + QStringLiteral("/id_ed25519");
    // The old file is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(keyFile);
    if (!QDir().mkpath(sshDir) || !QFile::copy(KeyFile(), keyFile))
        throw Exception(QStringLiteral("Can not install the test key as ") + keyFile);
    QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::unique_ptr<TSSHConnection> TSSHTestServer::Tunnel() const
{
    auto tunnel = std::make_unique<TSSHConnection>();
    tunnel->HostName = Host();
    tunnel->Port = Port();
    tunnel->UserName = User();
    // An empty fixture password means the logon uses the key file.
    if (Password().isEmpty()) {
        tunnel->Authentication = TSSHConnection::PublicKeyAuthentication;
        tunnel->PrivateKeyFile = KeyFile();
    } else {
        tunnel->Password = Password();
    }
    tunnel->RemotePort = PostgresPort();
    // The first local port is chosen so that all LocalPortAttempts ports after it still fit below
    // 65536.
    tunnel->LocalPort = FreeLocalPorts(TSSHConnection::LocalPortAttempts);
    return tunnel;
}

std::unique_ptr<TDbConnection> TSSHTestServer::PostgresAt(int localPort) const
{
    // A copy of the fixture parameters: only the server and port change, so the database, user and
    // password stay the same.
    TDbConnectParams params = FPostgres;
    params.Server = QStringLiteral("127.0.0.1");
    params.Port = localPort;
    return PostgresConnection(params);
}

int FreeLocalPorts(int count)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Binding to port 0 lets the kernel choose a free port, and getsockname reads back which
        // one. The socket closes at the end of the iteration, so the port was free only at that
        // moment.
        const TUniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = 0;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::getsockname(socket.Fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw Exception(QStringLiteral("Can not find a free port on 127.0.0.1"));
        const int port = ntohs(address.sin_port);
        // The last port of the run, port + count - 1, must be at most 65535. For example, 65530
        // with 20 ports fails and a new port is picked; 60000 with 20 ports covers 60000 to 60019.
        if (port + count <= 65536)
            return port;
    }
    // Reached only after 100 kernel-chosen ports all sat too high for the run.
    throw Exception(QStringLiteral("Can not find %1 ports in a row on 127.0.0.1").arg(count));
}

QString QueryText(TDbConnection& connection, const QString& sql)
{
    const auto query = connection.CreateQuery();
    query->SetSQL(sql);
    query->Open();
    // An empty result gives an empty string; otherwise it returns the first column of the first
    // row.
    return query->Eof() ? QString() : query->Value(0).AsString();
}

}  // namespace quillmar::test

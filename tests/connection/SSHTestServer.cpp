#include "SSHTestServer.h"

#include "access/DbQuery.h"
#include "foundation/Exceptions.h"
#include "support/PostgresTestServer.h"
#include "support/ServiceEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmar::test {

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
    QDir().mkpath(QFileInfo(knownHostsFile).absolutePath());
    QFile file(knownHostsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Can not write ") + knownHostsFile);
    file.write((KnownHostsName() + QLatin1Char(' ') + HostKey() + QLatin1Char('\n')).toUtf8());
}

std::unique_ptr<TSSHConnection> TSSHTestServer::Tunnel() const
{
    auto tunnel = std::make_unique<TSSHConnection>();
    tunnel->HostName = Host();
    tunnel->Port = Port();
    tunnel->UserName = User();
    if (Password().isEmpty()) {
        tunnel->Authentication = TSSHConnection::PublicKeyAuthentication;
        tunnel->PrivateKeyFile = KeyFile();
    } else {
        tunnel->Password = Password();
    }
    tunnel->RemotePort = PostgresPort();
    return tunnel;
}

std::unique_ptr<TDbConnection> TSSHTestServer::PostgresAt(int localPort) const
{
    TDbConnectParams params = FPostgres;
    params.Server = QStringLiteral("127.0.0.1");
    params.Port = localPort;
    return PostgresConnection(params);
}

QString QueryText(TDbConnection& connection, const QString& sql)
{
    const auto query = connection.CreateQuery();
    query->SetSQL(sql);
    query->Open();
    return query->Eof() ? QString() : query->Value(0).AsString();
}

}  // namespace quillmar::test

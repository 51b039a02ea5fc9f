/*
 * Logs on to the fixture's PostgreSQL server through a real SSH tunnel to its sshd, using a
 * session file section written by a logon option. SetUp requires both servers to be running and
 * calls Trust with the known-hosts file before any test opens a tunnel. SessionFile gives the
 * database an unreachable host, so a logon can only succeed through the SSH server's side of the
 * tunnel. LogonFailure runs LogonFromIni and returns the error message, which the tests treat as
 * success when empty. The tests cover password and key authentication, a tunnel that closes and
 * reopens with the connection, an explicit key file, and a later direct logon dropping the tunnel.
 */
#include "SSHTestServer.h"

#include "connection/DBObjectFactory.h"
#include "connection/PostgresDBLogonOption.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "support/ExceptionMessage.h"
#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Logons that go through the fixture's sshd, whose key is trusted, to its
// PostgreSQL server.
class SSHLogonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << "run these tests through ctest, whose sshd and postgres fixtures start the servers";
        server.Trust(KnownHostsFile());
    }

    // A session section for the test database behind the tunnel. The
    // database host is one nobody can reach: only the SSH server's side of
    // the tunnel is used.
    QString SessionFile(const QString& sshPassword) const
    {
        TPostgresDBLogonOption option;
        option.Server = S("db.invalid");
        // The real database port, which the tunnel takes as its remote port; the first test checks
        // RemotePort against it.
        option.Port = QString::number(server.PostgresPort());
        option.Database = server.Postgres().Database;
        option.Username = server.Postgres().Username;
        option.Password = server.Postgres().Password;
        option.UseSSH = true;
        option.SSHOption.SSHHost = server.Host();
        option.SSHOption.SSHPort = server.Port();
        option.SSHOption.SSHUserName = server.User();
        // An empty SSH password leaves the tunnel to log on with the user's key.
        option.SSHOption.SSHPassword = sshPassword;
        const QString file = dir.FilePath(S("s.jif"));
        // The first test checks that the saved file does not hold the SSH password in plain text.
        option.SaveToFile(file, S("TargetDB"));
        return file;
    }

    QString LogonFailure(const QString& sessionFile)
    {
        // Returns the message of whatever the logon throws; an empty string is read as a
        // successful logon.
        return test::MessageOf([&] { factory->Logon().LogonFromIni(sessionFile, S("TargetDB")); });
    }

    test::TSSHTestServer server;
    test::TempDir dir;
    // Created for Oracle; the PostgreSQL section read by the logon decides the database type.
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("Oracle"));
};

}  // namespace

TEST_F(SSHLogonTest, SessionLogonGoesThroughTheTunnelThatLivesAsLongAsTheConnection)
{
    // Password logon exists only when the sshd fixture runs as root, so this test skips otherwise.
    if (server.Password().isEmpty())
        GTEST_SKIP() << "the sshd fixture has no password logon when not run as root";
    const QString session = SessionFile(server.Password());
    EXPECT_FALSE(QString::fromUtf8(dir.ReadFile(S("s.jif"))).contains(server.Password()));

    ASSERT_EQ(LogonFailure(session), QString());
    TDBLogon& logon = factory->Logon();
    ASSERT_NE(logon.SSHConnection(), nullptr);
    TSSHConnection& tunnel = *logon.SSHConnection();
    EXPECT_TRUE(logon.IsConnected());
    EXPECT_TRUE(tunnel.IsActive());
    EXPECT_EQ(logon.Connection().Params().Server, S("127.0.0.1"));
    EXPECT_EQ(logon.Connection().Params().Port, tunnel.LocalPort);
    EXPECT_EQ(tunnel.RemotePort, server.PostgresPort());
    // The query returns the configured user, which shows that database traffic really passes
    // through the tunnel.
    EXPECT_EQ(test::QueryText(logon.Connection(), S("select current_user")), server.Postgres().Username);

    // Disconnecting the logon also closes the tunnel, so the tunnel lives only as long as the
    // connection.
    logon.Disconnect();
    EXPECT_FALSE(logon.IsConnected());
    EXPECT_FALSE(tunnel.IsActive());

    // A broken tunnel is opened again before the connection.
    EXPECT_TRUE(logon.CheckConnection());
    EXPECT_TRUE(tunnel.IsActive());
    EXPECT_EQ(test::QueryText(logon.Connection(), S("select 1 + 1")), S("2"));
}

TEST_F(SSHLogonTest, AWrongPasswordFailsTheLogonWithoutShowingThePassword)
{
    if (server.Password().isEmpty())
        GTEST_SKIP() << "the sshd fixture has no password logon when not run as root";
    const QString message = LogonFailure(SessionFile(S("not-the-password")));
    // The expected prefix names the database, then the SSH user and the server's label; the
    // password tried must not appear anywhere in the message.
    const QString prefix = S("Can not via ini login database %1. At SSH connect: SSH logon of %2 at %3 failed: ")
                               .arg(server.Postgres().Database, server.User(), server.Label());
    EXPECT_TRUE(message.startsWith(prefix)) << message.toStdString();
    EXPECT_FALSE(message.contains(S("not-the-password")));
    EXPECT_FALSE(factory->Logon().IsConnected());
    // The tunnel object remains after the failure, but it must not be left active.
    EXPECT_FALSE(factory->Logon().SSHConnection()->IsActive());
}

TEST_F(SSHLogonTest, WithoutAPasswordTheUsersKeyLogsOn)
{
    // InstallUserKey, together with an empty SSH password, makes the logon choose public-key
    // authentication.
    server.InstallUserKey();
    ASSERT_EQ(LogonFailure(SessionFile(QString())), QString());
    EXPECT_EQ(factory->Logon().SSHConnection()->Authentication, TSSHConnection::PublicKeyAuthentication);
    EXPECT_EQ(test::QueryText(factory->Logon().Connection(), S("select 'key'")), S("key"));

    // Settings taken back keep the tunnel and the database's own server,
    // not the tunnel's end the connection points at.
    TPostgresDBLogonOption back;
    back.Server = S("db.invalid");
    back.ReadFromConnections(factory->Logon().Connection(), *factory->Logon().SSHConnection());
    EXPECT_TRUE(back.UseSSH);
    EXPECT_EQ(back.Server, S("db.invalid"));
    EXPECT_EQ(back.SSHOption.SSHHost, server.Host());
    EXPECT_EQ(back.SSHOption.SSHPort, server.Port());
    EXPECT_EQ(back.SSHOption.SSHUserName, server.User());
}

TEST_F(SSHLogonTest, AnExplicitKeyFileLogsOnAndAMissingOneIsNamed)
{
    const auto tunnel = server.Tunnel();
    // Builds the tunnel by hand, clearing the password so that only the key file named in
    // PrivateKeyFile can authenticate.
    tunnel->Authentication = TSSHConnection::PublicKeyAuthentication;
    tunnel->Password.clear();
    tunnel->PrivateKeyFile = server.KeyFile();
    tunnel->Open();
    // Connects to the database through the tunnel's local port.
    const auto connection = server.PostgresAt(tunnel->LocalPort);
    connection->Open();
    EXPECT_EQ(test::QueryText(*connection, S("select 'explicit key'")), S("explicit key"));

    // A key path that does not exist must fail the Open with a message naming the path and leave
    // the tunnel inactive.
    tunnel->PrivateKeyFile = dir.FilePath(S("missing_key"));
    EXPECT_EQ(test::MessageOf([&] { tunnel->Open(); }),
              S("Can not read the SSH private key file %1.").arg(tunnel->PrivateKeyFile));
    EXPECT_FALSE(tunnel->IsActive());
}

TEST_F(SSHLogonTest, ACommandLineLogonAfterATunnelledOneGoesDirect)
{
    server.InstallUserKey();
    ASSERT_EQ(LogonFailure(SessionFile(QString())), QString());
    TDBLogon& logon = factory->Logon();
    ASSERT_TRUE(logon.SSHConnection()->IsActive());

    // A parameter logon after the tunnelled one closes the tunnel and connects straight to the
    // real database port.
    ASSERT_TRUE(logon.LogonFromParams(test::PostgresLogonParams(server.Postgres())));
    EXPECT_FALSE(logon.SSHConnection()->IsActive());
    EXPECT_EQ(logon.Connection().Params().Port, server.PostgresPort());
    // After the connection is closed, CheckConnection reconnects directly and must not reopen the
    // tunnel.
    logon.Connection().Close();
    EXPECT_TRUE(logon.CheckConnection());
    EXPECT_FALSE(logon.SSHConnection()->IsActive());
}

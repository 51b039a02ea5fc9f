#include "SSHTestServer.h"

#include "access/DbQuery.h"
#include "connection/LoopbackListener.h"
#include "connection/SSHServerKey.h"
#include "foundation/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <QCryptographicHash>
#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Forwarding through the fixture's sshd to its PostgreSQL server, with the
// server's key already trusted.
class SSHTunnelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << "run these tests through ctest, whose sshd and postgres fixtures start the servers";
        server.Trust(KnownHostsFile());
    }

    // Whether something accepts connections on 127.0.0.1 at the port.
    static bool Listening(int port)
    {
        const TUniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    // Holds every port of the range that is free, so that none can be bound.
    static std::vector<TLoopbackListener> Occupy(int first, int count)
    {
        std::vector<TLoopbackListener> held;
        for (int port = first; port < first + count; ++port)
            if (auto listener = ListenOnFirstFreePort(port, 1))
                held.push_back(std::move(*listener));
        return held;
    }

    // Open descriptors and running threads of this process.
    static std::pair<qsizetype, qsizetype> Resources()
    {
        return {QDir(S("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size(),
                QDir(S("/proc/self/task")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()};
    }

    test::TSSHTestServer server;
};

}  // namespace

TEST_F(SSHTunnelTest, EachConnectionGetsItsOwnChannelAndDataFlowsBothWays)
{
    const auto tunnel = server.Tunnel();
    const int firstPort = tunnel->LocalPort;
    tunnel->Open();
    ASSERT_TRUE(tunnel->IsActive());
    ASSERT_GE(tunnel->LocalPort, firstPort);

    const auto first = server.PostgresAt(tunnel->LocalPort);
    const auto second = server.PostgresAt(tunnel->LocalPort);
    first->Open();
    second->Open();
    EXPECT_NE(test::QueryText(*first, S("select pg_backend_pid()")), test::QueryText(*second, S("select pg_backend_pid()")));
    // More than one SSH window each way: a megabyte down, a third of one up.
    EXPECT_EQ(test::QueryText(*first, S("select md5(repeat('ab', 500000))")),
              QString::fromLatin1(QCryptographicHash::hash(QByteArray("ab").repeated(500000), QCryptographicHash::Md5).toHex()));
    const QString upload = QString(300000, QLatin1Char('x'));
    EXPECT_EQ(test::QueryText(*second, S("select length('") + upload + S("')")), S("300000"));
    EXPECT_EQ(test::QueryText(*first, S("select length(repeat('y', 2000000))")), S("2000000"));
}

TEST_F(SSHTunnelTest, CloseEndsForwardingAndFreesThePort)
{
    auto tunnel = server.Tunnel();
    tunnel->Open();
    const int port = tunnel->LocalPort;
    const auto connection = server.PostgresAt(port);
    connection->Open();
    EXPECT_EQ(test::QueryText(*connection, S("select 6 * 7")), S("42"));

    tunnel->Close();
    EXPECT_FALSE(tunnel->IsActive());
    EXPECT_FALSE(Listening(port));
    EXPECT_ANY_THROW(test::QueryText(*connection, S("select 1")));

    // Opened again, the tunnel serves new connections; freed, it lets go.
    tunnel->Open();
    const auto again = server.PostgresAt(tunnel->LocalPort);
    again->Open();
    EXPECT_EQ(test::QueryText(*again, S("select 2 + 2")), S("4"));
    const int reopenedPort = tunnel->LocalPort;
    tunnel.reset();
    EXPECT_FALSE(Listening(reopenedPort));
}

TEST_F(SSHTunnelTest, PortsInUseAreSkipped)
{
    const auto tunnel = server.Tunnel();
    const int firstPort = tunnel->LocalPort;
    // Whatever else holds ports of the range counts as in use as well.
    const std::vector<TLoopbackListener> held = Occupy(firstPort, 2);
    int expected = firstPort + 2;
    while (ListenOnFirstFreePort(expected, 1) == std::nullopt)
        ++expected;
    ASSERT_LT(expected, firstPort + TSSHConnection::LocalPortAttempts);

    tunnel->Open();
    EXPECT_EQ(tunnel->LocalPort, expected);
    const auto connection = server.PostgresAt(tunnel->LocalPort);
    connection->Open();
    EXPECT_EQ(test::QueryText(*connection, S("select 'through'")), S("through"));
}

TEST_F(SSHTunnelTest, NoFreePortAmongTheTwentyFailsAndClosesTheSession)
{
    const auto tunnel = server.Tunnel();
    const std::vector<TLoopbackListener> held = Occupy(tunnel->LocalPort, TSSHConnection::LocalPortAttempts);
    EXPECT_EQ(test::MessageOf([&] { tunnel->Open(); }), S("Can not use SSH tunneling: bing listen port error."));
    EXPECT_FALSE(tunnel->IsActive());
}

TEST_F(SSHTunnelTest, ClosingTheTunnelDuringAQueryFailsTheQuery)
{
    const auto tunnel = server.Tunnel();
    tunnel->Open();
    const auto tunnelled = server.PostgresAt(tunnel->LocalPort);
    tunnelled->Open();
    const QString pid = test::QueryText(*tunnelled, S("select pg_backend_pid()"));

    QString failure;
    bool finished = false;
    std::thread running([&] {
        try {
            test::QueryText(*tunnelled, S("select pg_sleep(600)"));
            finished = true;
        } catch (const Exception& e) {
            failure = e.Message();
        }
    });
    // Close only once the server is really running the statement.
    const auto direct = server.PostgresAt(server.PostgresPort());
    direct->Open();
    bool sleeping = false;
    for (int attempt = 0; attempt < 600 && !sleeping; ++attempt) {
        sleeping = test::QueryText(*direct, S("select count(*) from pg_stat_activity where pid = %1 and query like 'select pg_sleep%'").arg(pid))
                   == S("1");
        if (!sleeping)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(sleeping);

    tunnel->Close();
    running.join();
    EXPECT_FALSE(finished);
    // The statement, then the client library's word for a lost connection.
    EXPECT_TRUE(failure.startsWith(S("select pg_sleep(600)\r\n"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(S("server closed the connection unexpectedly"))) << failure.toStdString();
    EXPECT_ANY_THROW(test::QueryText(*tunnelled, S("select 1")));
    // The server-side statement is left to the server; end it so that the
    // test leaves nothing running.
    test::QueryText(*direct, S("select pg_terminate_backend(%1)").arg(pid));
}

TEST_F(SSHTunnelTest, OpenAndCloseLeaveNoDescriptorOrThreadBehind)
{
    const auto cycle = [this] {
        auto tunnel = server.Tunnel();
        tunnel->Open();
        const auto connection = server.PostgresAt(tunnel->LocalPort);
        connection->Open();
        test::QueryText(*connection, S("select 1"));
        tunnel.reset();  // while a forwarded connection is still open
    };
    cycle();  // libraries open what they keep for the process on first use
    const auto before = Resources();
    cycle();
    cycle();
    EXPECT_EQ(Resources(), before);
}

TEST_F(SSHTunnelTest, AChannelTheServerCannotOpenClosesTheClientAndSaysWhy)
{
    // A port nothing listens on: free a moment ago.
    const int closedPort = test::FreeLocalPorts(1);
    const auto tunnel = server.Tunnel();
    tunnel->RemotePort = closedPort;
    tunnel->Open();
    const auto connection = server.PostgresAt(tunnel->LocalPort);
    EXPECT_ANY_THROW(connection->Open());
    EXPECT_TRUE(tunnel->LastError().startsWith(S("Can not open an SSH channel to %1:%2: ").arg(server.Host()).arg(closedPort)))
        << tunnel->LastError().toStdString();
    // The session survives one refused channel.
    EXPECT_TRUE(tunnel->IsActive());
}

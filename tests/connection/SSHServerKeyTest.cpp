/*
 * Exercises the tunnel's server-key check against the fixture's sshd, whose key is new to every
 * test. SetUp deletes the known_hosts file and builds a tunnel whose ConfirmServerKey callback
 * records each question and returns the current answer. Tests switch window mode and remove or
 * keep the callback, then try to open the tunnel. The message, the recorded questions and the file
 * contents show the decision. TearDown turns window mode off again, so tests that turn it on leave
 * no trace for later tests in the process.
 */
#include "SSHTestServer.h"

#include "connection/SSHServerKey.h"
#include "foundation/Exceptions.h"
#include "foundation/RunMode.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Returns an empty string for a missing file, so a comparison then fails instead of throwing.
QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The server-key check against the fixture's sshd, whose key is new to
// every test.
class SSHServerKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << "run these tests through ctest, whose sshd and postgres fixtures start the servers";
        // The data folder belongs to the test process's temporary home;
        // other tests of the process may have trusted the server there.
        QFile::remove(KnownHostsFile());
        tunnel = server.Tunnel();
        // answer is read only when the callback runs, so a test can change it between two opens of
        // the same tunnel.
        tunnel->ConfirmServerKey = [this](const QString& question) {
            questions << question;
            return answer;
        };
    }
    void TearDown() override { SetWindowModeRun(false); }

    // Opens the tunnel; the failure's message, or nothing.
    QString OpenFailure()
    {
        return test::MessageOf([this] { tunnel->Open(); });
    }

    test::TSSHTestServer server;
    std::unique_ptr<TSSHConnection> tunnel;
    QStringList questions;
    bool answer = true;
};

}  // namespace

TEST_F(SSHServerKeyTest, AnUnknownKeyIsRefusedWithoutAskingUnlessAWindowCanAsk)
{
    struct Case {
        bool windowMode;
        bool hasQuestion;
    };
    // Covers an unattended run with a callback, one without, and window mode without a callback;
    // window mode with a callback is the next test's case.
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "window mode " << c.windowMode << ", question " << c.hasQuestion);
        SetWindowModeRun(c.windowMode);
        // The callback stays cleared for the following cases, so the order of the list matters:
        // only the first case has a question.
        if (!c.hasQuestion)
            tunnel->ConfirmServerKey = nullptr;
        const QString message = OpenFailure();
        EXPECT_TRUE(message.startsWith(S("The SSH server key of ") + server.Label() + S(" is not known (fingerprint ")
                                       + server.Fingerprint() + S(")")))
            << message.toStdString();
        // The message names the known_hosts file that would have to hold the key.
        EXPECT_TRUE(message.contains(KnownHostsFile())) << message.toStdString();
        EXPECT_FALSE(tunnel->IsActive());
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_FALSE(QFile::exists(KnownHostsFile()));
    }
}

TEST_F(SSHServerKeyTest, InWindowModeTheUserDecidesAndAnAcceptedKeyIsKept)
{
    SetWindowModeRun(true);
    // The callback receives the full question, and the test compares it as a whole.
    const QString question = S("The authenticity of server can not be verified.\r\n"
                               "Fingerprint for the key received from server: ")
                             + server.Fingerprint()
                             + S(".\r\nKey length: 256 bits.\r\nAre you sure you want to continue connecting?");

    // First the user declines: the open fails, one question is recorded, and no file is written.
    answer = false;
    EXPECT_EQ(OpenFailure(), S("The SSH server key of %1 was not accepted (fingerprint %2).").arg(server.Label(), server.Fingerprint()));
    EXPECT_EQ(questions, QStringList{question});
    EXPECT_FALSE(QFile::exists(KnownHostsFile()));

    // The same tunnel opens again after the failed attempt; accepting writes a single line with
    // the server's name and key.
    answer = true;
    EXPECT_EQ(OpenFailure(), QString());
    EXPECT_TRUE(tunnel->IsActive());
    EXPECT_EQ(questions, (QStringList{question, question}));
    // OpenSSH's own format, so ssh and ssh-keygen -F read it too.
    EXPECT_EQ(FileText(KnownHostsFile()), server.KnownHostsName() + S(" ") + server.HostKey() + S("\n"));

    // After Close the key is known, so reopening asks nothing and the count of questions stays at
    // 2.
    tunnel->Close();
    EXPECT_EQ(OpenFailure(), QString());
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(SSHServerKeyTest, AChangedKeyIsRefusedEvenWhenTheUserWouldAccept)
{
    SetWindowModeRun(true);
    // Another Ed25519 key stored for the server: the user key of the fixture.
    QFile userKey(server.KeyFile() + S(".pub"));
    ASSERT_TRUE(userKey.open(QIODevice::ReadOnly));
    // Fields 0 and 1 are the key type and the base64 key; the comment field of the .pub file is
    // dropped.
    const QString otherKey = QString::fromUtf8(userKey.readAll()).section(QLatin1Char(' '), 0, 1);
    ASSERT_TRUE(otherKey.startsWith(S("ssh-ed25519 ")));
    test::TempDir dir;
    const QString stored = server.KnownHostsName() + S(" ") + otherKey + S("\n");
    // Points this tunnel at its own known_hosts file instead of the shared one.
    tunnel->KnownHosts = dir.WriteFile(S("known_hosts"), stored.toUtf8());

    const QString message = OpenFailure();
    EXPECT_TRUE(message.startsWith(S("The SSH server key of ") + server.Label() + S(" has changed (fingerprint ")
                                   + server.Fingerprint() + S(")")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(tunnel->KnownHosts)) << message.toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(tunnel->IsActive());
    EXPECT_EQ(FileText(tunnel->KnownHosts), stored);
}

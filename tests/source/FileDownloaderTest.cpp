/*
 * Runs TFileDownloader against a local HTTP test server and checks three results together: the
 * bytes written to the target, the sequence of progress-monitor calls, and what is left behind on
 * failure or stop. Each fixture owns a server, a temporary folder, a recording monitor and a
 * downloader, and SetUp connects the downloader to that monitor. Failure tests tighten the
 * download limits through the config file, and TearDown resets the config. The DownloadSourceFile
 * tests also attach a memory appender to the cmdline logger to check the logged lines.
 */
#include "source/FileDownloader.h"

#include "foundation/Config.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/MyIniFile.h"
#include "RecordingProgressMonitor.h"
#include "support/HttpTestServer.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace quillmar {
namespace {

using HttpServer = test::HttpTestServer;
using test::RecordingProgressMonitor;
using test::TempDir;

// The tests expect /file.json and both redirect paths to serve exactly these bytes.
const QByteArray FileBody = "[{\"id\": 1, \"name\": \"alpha\"}, {\"id\": 2, \"name\": \"beta\"}]\n";
// Written to the target before failure and stop tests, which then check that it survived
// unchanged.
const QByteArray OldContent = "old content";

class FileDownloaderTest : public ::testing::Test {
protected:
    // Every test reads the downloader's reports from FMonitor.Calls.
    void SetUp() override { FDownloader.SetMonitor(FMonitor); }
    // The failure fixture rereads a changed config, and Reset keeps those limits from reaching
    // later tests.
    void TearDown() override { TConfig::Reset(); }

    QStringList FilesIn(const QString& folder) const
    {
        // Hidden files are included, so a leftover partial or temporary download file would show
        // up in the list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    HttpServer FServer;
    TempDir FDir;
    RecordingProgressMonitor FMonitor;
    // Declared after the monitor, so it is destroyed before the monitor it reports to.
    TFileDownloader FDownloader;
};

TEST_F(FileDownloaderTest, DownloadsAFileOfAnnouncedLengthReportingBytes)
{
    const QString target = FDir.FilePath(QStringLiteral("data.json"));

    FDownloader.Download(FServer.Http("/file.json"), target);

    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), FileBody);
    const QString size = QString::number(FileBody.size());
    // The opening must be Reset, then SetTotal with the announced length, then StartTimer. The
    // last position must equal the full body, and Finish and the completion notice must close the
    // sequence.
    EXPECT_EQ(FMonitor.Calls.mid(0, 3), (QStringList{"Reset", "SetTotal " + size, "StartTimer"}));
    EXPECT_EQ(FMonitor.Positions().last(), FileBody.size());
    EXPECT_EQ(FMonitor.Calls.mid(FMonitor.Calls.size() - 2),
              (QStringList{"Finish " + size, "Notify Download Complete."}));
}

TEST_F(FileDownloaderTest, FollowsRedirectsAndReportsTheFinalResponsesLength)
{
    // Both redirect paths must end at the same body. SetTotal must carry the final response's
    // length, not the redirect reply's length.
    for (const char* path : {"/redirect", "/redirect2"}) {
        // Cleared so the SetTotal check sees only this path's calls.
        FMonitor.Calls.clear();
        FDownloader.Download(FServer.Http(path), FDir.FilePath(QStringLiteral("data.json")));

        EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), FileBody) << path;
        EXPECT_TRUE(FMonitor.Calls.contains(QStringLiteral("SetTotal %1").arg(FileBody.size()))) << path;
    }
}

TEST_F(FileDownloaderTest, ChunkedReplyReportsTheSimulatedSequence)
{
    FDownloader.Download(FServer.Http("/chunked?n=40"), FDir.FilePath(QStringLiteral("data.json")));

    QByteArray expectedBody;
    for (int i = 0; i < 40; ++i)
        expectedBody += QByteArray("{\"n\": ") + QByteArray::number(i) + "}\n";
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), expectedBody);

    const QList<qint64> positions = FMonitor.Positions();
    // There must be at least as many position reports as the 40 chunks sent.
    ASSERT_GE(positions.size(), 40);
    QList<qint64> expected;
    // With no announced length, the expected positions climb by 5 from 5 to 95 and then cycle 85,
    // 90, 95. Tracing the formula: 90 is not above 90, so it becomes 95. 95 is above 90, so it
    // becomes 80+5=85. The cycle never reaches the nominal total of 100 before Finish.
    for (qint64 value = 0; expected.size() < positions.size();) {
        value = (value > 90 ? 80 : value) + 5;
        expected.append(value);
    }
    EXPECT_EQ(positions, expected);
    // Pins the turn of the cycle: indices 17 to 22 are 90, 95, 85, 90, 95, 85.
    EXPECT_EQ(expected.mid(17, 6), (QList<qint64>{90, 95, 85, 90, 95, 85}));
    // With no length, SetTotal and Finish both use the nominal 100.
    EXPECT_EQ(FMonitor.Calls.mid(0, 3), (QStringList{"Reset", "SetTotal 100", "StartTimer"}));
    EXPECT_EQ(FMonitor.Calls.mid(FMonitor.Calls.size() - 2),
              (QStringList{"Finish 100", "Notify Download Complete."}));
}

TEST_F(FileDownloaderTest, EmptyBodyMakesAnEmptyFile)
{
    // Old content is written first, which proves an empty reply replaces the file rather than
    // leaving it.
    FDir.WriteFile(QStringLiteral("data.json"), OldContent);

    FDownloader.Download(FServer.Http("/empty"), FDir.FilePath(QStringLiteral("data.json")));

    EXPECT_TRUE(QFile::exists(FDir.FilePath(QStringLiteral("data.json"))));
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), QByteArray());
    EXPECT_EQ(FMonitor.Calls.mid(FMonitor.Calls.size() - 2), (QStringList{"Finish 0", "Notify Download Complete."}));
}

TEST_F(FileDownloaderTest, SendsTheBrowserUserAgent)
{
    // The file is searched for the agent string afterwards, so this path's reply must echo the
    // request's User-Agent.
    FDownloader.Download(FServer.Http("/useragent"), FDir.FilePath(QStringLiteral("ua.txt")));

    // The constant is pinned with a leading tab, while the file is searched for its trimmed form.
    EXPECT_EQ(TFileDownloader::UserAgent,
              QStringLiteral("\tMozilla/5.0 (Windows NT 10.0; Win64; x64; rv:60.0) Gecko/20100101 Firefox/60.0"));
    EXPECT_TRUE(FDir.ReadFile(QStringLiteral("ua.txt")).contains(TFileDownloader::UserAgent.trimmed().toUtf8()));
}

TEST_F(FileDownloaderTest, HttpsWithACertificateFromTheExtraAuthoritiesDownloads)
{
    // Without this call, the same HTTPS server is expected to fail, as the UntrustedCertificate
    // case shows.
    HttpServer::TrustCertificate();

    FDownloader.Download(FServer.Https("/redirect"), FDir.FilePath(QStringLiteral("data.json")));

    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), FileBody);
}

struct FailureCase {
    const char* name;
    // A member-function pointer to the server method (Http, Https or Refused) that builds the
    // case's URL.
    QString (HttpServer::*url)(const char*) const;
    const char* path;
    // A substring that the exception message must contain.
    const char* messagePart;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Tight download limits, so a stalled or endless server fails at once.
class FileDownloaderFailureTest : public FileDownloaderTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override
    {
        FileDownloaderTest::SetUp();
        // The limits are written to the config file and then reread so TConfig applies them. The
        // MaxSizeMB of 1 shows up as "1 MiB" in the EndlessBody message.
        TMyIniFile config(TConfig::ConfigFilePath());
        config.WriteInteger(QStringLiteral("Download"), QStringLiteral("StallTimeout"), 2);
        config.WriteInteger(QStringLiteral("Download"), QStringLiteral("MaxSizeMB"), 1);
        TConfig::ReadConfig(TConfig::ConfigFilePath());
    }
};

TEST_P(FileDownloaderFailureTest, FailsWithTheClientsMessageAndLeavesTheFileAsItWas)
{
    const QString target = FDir.WriteFile(QStringLiteral("data.json"), OldContent);
    const FailureCase& c = GetParam();

    // EAbort is caught first, so a stop cannot pass as the expected failure. Only another
    // Exception reaches the message check.
    try {
        FDownloader.Download((FServer.*c.url)(c.path), target);
        FAIL() << "no failure";
    } catch (const EAbort&) {
        FAIL() << "a failure is no stop";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String(c.messagePart))) << e.Message().toStdString();
    }

    // Keeping the old content and leaving no extra file means a failed download must not touch the
    // target. The monitor must end with the position reset to 0 and then the failure notice.
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), OldContent);
    EXPECT_EQ(FilesIn(FDir.Path()), QStringList{"data.json"});
    EXPECT_EQ(FMonitor.Calls.mid(FMonitor.Calls.size() - 2), (QStringList{"Progress 0", "Notify Download Failed."}));
}

// WebPage and Archive cover the content check: a body that is not JSON text is refused. The
// message quotes the content type and the first bytes, with characters that cannot be printed
// shown as dots. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Failures, FileDownloaderFailureTest,
    ::testing::Values(FailureCase{"NotFound", &HttpServer::Http, "/missing", "404"},
                      FailureCase{"ConnectionRefused", &HttpServer::Refused, "/file.json", "connect"},
                      FailureCase{"UntrustedCertificate", &HttpServer::Https, "/file.json", "certificate"},
                      FailureCase{"StalledBody", &HttpServer::Http, "/stall", "too slow"},
                      FailureCase{"EndlessBody", &HttpServer::Http, "/endless", "larger than the limit of 1 MiB"},
                      FailureCase{"WebPage", &HttpServer::Http, "/page",
                                  "not JSON text: the server sent text/html; charset=utf-8, starting with \"<!DOCTYPE html>.<html>"},
                      FailureCase{"Archive", &HttpServer::Http, "/archive", "sent application/gzip, starting with \"..."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FileDownloaderTest, AnHttpsAddressIsNeverLeftForPlainHttp)
{
    HttpServer::TrustCertificate();
    const QString target = FDir.WriteFile(QStringLiteral("data.json"), OldContent);

    try {
        // /tohttp redirects to plain http. That redirect must raise a "not https" error, and the
        // target keeps its old content.
        FDownloader.Download(FServer.Https("/tohttp"), target);
        FAIL() << "the redirect to http was followed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("not https"))) << e.Message().toStdString();
    }
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), OldContent);
}

TEST_F(FileDownloaderTest, OtherSchemesThanHttpAndHttpsAreRefused)
{
    const QString secret = FDir.WriteFile(QStringLiteral("secret.txt"), "local file");
    const QString target = FDir.FilePath(QStringLiteral("data.json"));

    EXPECT_THROW(FDownloader.Download(QStringLiteral("file://") + secret, target), Exception);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(FileDownloaderTest, TargetInAMissingFolderFailsBeforeTheTransfer)
{
    // The "missing" folder is never created, so opening the target fails. The message names the
    // path with native separators.
    const QString target = FDir.FilePath(QStringLiteral("missing/data.json"));
    try {
        FDownloader.Download(FServer.Http("/file.json"), target);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \"%1\"").arg(QDir::toNativeSeparators(target))))
            << e.Message().toStdString();
    }
    // The failure notice is sent even though no transfer took place.
    EXPECT_EQ(FMonitor.Calls.last(), QStringLiteral("Notify Download Failed."));
}

TEST_F(FileDownloaderTest, StopEndsASlowDownloadAndKeepsTheOldFile)
{
    const QString target = FDir.WriteFile(QStringLiteral("data.json"), OldContent);
    // Stops from inside the first report of a nonzero position, that is, in the middle of the
    // transfer.
    FMonitor.OnProgress = [this](qint64 position) {
        if (position > 0)
            FDownloader.Stop();
    };

    // A stop comes out as EAbort, not as a general Exception.
    EXPECT_THROW(FDownloader.Download(FServer.Http("/slow"), target), EAbort);

    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), OldContent);
    EXPECT_EQ(FilesIn(FDir.Path()), QStringList{"data.json"});
    // The presence of SetTotal 1000000 shows that /slow had announced its length before the stop.
    EXPECT_TRUE(FMonitor.Calls.contains(QStringLiteral("SetTotal 1000000")));
    EXPECT_EQ(FMonitor.Calls.mid(FMonitor.Calls.size() - 2), (QStringList{"Progress 0", "Notify Download Stopped."}));

    // The next download starts afresh.
    FMonitor.OnProgress = nullptr;
    // This can only succeed if the earlier Stop does not leave the downloader stopped.
    FDownloader.Download(FServer.Http("/file.json"), target);
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), FileBody);
}

TEST_F(FileDownloaderTest, StopFromAPendingWindowEventEndsTheDownload)
{
    const QString target = FDir.WriteFile(QStringLiteral("data.json"), OldContent);
    // Runs only when the download lets pending events through.
    QTimer::singleShot(0, [this] { FDownloader.Stop(); });

    // The zero timer can only fire while Download runs, so the EAbort shows that the download
    // processes pending events while it waits.
    EXPECT_THROW(FDownloader.Download(FServer.Http("/slow"), target), EAbort);

    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), OldContent);
    EXPECT_EQ(FMonitor.Calls.last(), QStringLiteral("Notify Download Stopped."));
}

class DownloadSourceFileTest : public FileDownloaderTest {
protected:
    void SetUp() override
    {
        FileDownloaderTest::SetUp();
        // The cmdline logger is fetched by name and outlives the fixture, so the member appender
        // is removed in TearDown before it is destroyed.
        TLog::GetLogger(QStringLiteral("cmdline")).AddAppender(FAppender);
    }
    void TearDown() override
    {
        TLog::GetLogger(QStringLiteral("cmdline")).RemoveAppender(FAppender);
        FileDownloaderTest::TearDown();
    }

    // The logged lines without their time stamps, checked for level Info.
    QStringList InfoTexts() const
    {
        // Each line is cut after the Info tag. A line without the tag is kept whole, so any line
        // at another level fails the comparison.
        const QString tag = LogLevelTag(TLogLevel::Info);
        QStringList texts;
        for (const QString& line : FAppender.Lines()) {
            const qsizetype at = line.indexOf(tag);
            texts.append(at < 0 ? line : line.mid(at + tag.size()));
        }
        return texts;
    }

    TMemoryLogAppender FAppender;
};

TEST_F(DownloadSourceFileTest, LogsTheDownloadToTheCommandLineLog)
{
    const QString url = FServer.Http("/file.json");
    const QString target = FDir.FilePath(QStringLiteral("data.json"));

    DownloadSourceFile(url, target);

    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), FileBody);
    // DownloadSourceFile surrounds the download with four Info lines: start, source, target and
    // end.
    EXPECT_EQ(InfoTexts(), (QStringList{"Start download", "From " + url, "To " + target, "End download"}));
}

TEST_F(DownloadSourceFileTest, FailureEndsTheLogAndNamesItselfADownloadException)
{
    const QString url = FServer.Http("/missing");
    const QString target = FDir.WriteFile(QStringLiteral("data.json"), OldContent);

    try {
        DownloadSourceFile(url, target);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        // The client's message is kept with its 404 and prefixed "Download exception: ". "End
        // download" is still logged, and the target keeps its old content.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Download exception: "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("404"))) << e.Message().toStdString();
    }
    EXPECT_EQ(InfoTexts(), (QStringList{"Start download", "From " + url, "To " + target, "End download"}));
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), OldContent);
}

TEST_F(DownloadSourceFileTest, APasswordInTheAddressIsNotLogged)
{
    // Puts the user ann with the password s3cret into the URL.
    const QString url = FServer.Http("/file.json").replace(QLatin1String("://"), QLatin1String("://ann:s3cret@"));
    const QString target = FDir.FilePath(QStringLiteral("data.json"));

    DownloadSourceFile(url, target);

    EXPECT_EQ(FDir.ReadFile(QStringLiteral("data.json")), FileBody);
    // The password may appear nowhere in the log. The From line shows it as *** and keeps the user
    // name.
    EXPECT_FALSE(FAppender.Lines().join(QLatin1Char('\n')).contains(QLatin1String("s3cret")));
    EXPECT_TRUE(InfoTexts().contains("From " + QString(url).replace(QLatin1String("s3cret"), QLatin1String("***"))));
}

}  // namespace
}  // namespace quillmar

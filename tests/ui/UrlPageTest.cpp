/*
 * Tests the URL download page the way a user drives it: the tests type into its edits and click
 * its buttons against a loopback HTTP(S) server. They then read the labels, the progress bar, the
 * files in a temporary folder and the messages the page raised. Each fixture test gets a fresh
 * shown page, server and folder. Stop and close are triggered by a timer that WhileDownloading
 * starts before the Save File click, because that click returns only once the download has ended.
 * The last test runs a one-file wizard from its URL page through to its source page.
 */
#include "SourcePageMessages.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "foundation/Config.h"
#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SessionManager.h"
#include "ui/wizard/OpenUrlDlg.h"
#include "ui/wizard/Wizard1To1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

using quillmar::test::S;

// Written over a file so that a later read shows whether the page fetched the address again or
// left the file alone.
const QByteArray OldContent = "old content";

// The URL page against the loopback HTTP(S) server, driven by its controls
// as the user drives it. Save File returns when its download has ended; the
// page keeps handling events meanwhile, which is where WhileDownloading acts.
class UrlPageTest : public ::testing::Test {
protected:
    // Showing the page lets tests assert its visibility and focus, and lets reject() hide it.
    void SetUp() override { FPage.show(); }
    // Resets the configuration so that a setting changed by one test, such as a trusted
    // certificate, does not reach the next test.
    void TearDown() override { TConfig::Reset(); }

    // Finds a child widget by object name; T stays QWidget where only the enabled state is read.
    template <typename T = QWidget> T& Control(const char* name) { return FindControl<T>(FPage, QLatin1String(name)); }
    QString Text(const char* label) { return Control<QLabel>(label).text(); }
    bool ProgressFull()
    {
        // A full bar marks the current URL and file as a complete download; editing either edit
        // drops it, which the tests use to read that state.
        return Control<QProgressBar>("pgSaveFile").value() == Control<QProgressBar>("pgSaveFile").maximum();
    }

    // The URL is set first because setting it proposes a save-to name, which the second setText
    // then replaces.
    void Enter(const QString& url, const QString& saveTo)
    {
        Control<QLineEdit>("edtUrl").setText(url);
        Control<QLineEdit>("edtSaveToFileName").setText(saveTo);
    }

    // Calls act from the page's event loop while Save File downloads, until
    // it answers true.
    void WhileDownloading(const std::function<bool()>& act)
    {
        // Parenting the timer to the page ends it with the fixture even if act never answers true;
        // a 5 ms interval catches the slow download while it still runs.
        auto* timer = new QTimer(&FPage);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
            // deleteLater rather than delete, since the timer is still inside its own timeout
            // signal here.
            if (act())
                timer->deleteLater();
        });
        timer->start(5);
    }

    // Whether the controls that start or leave a download are usable.
    std::vector<bool> StartControlsEnabled()
    {
        // The six names are in a fixed order, so tests compare the result with six falses or six
        // trues.
        std::vector<bool> enabled;
        for (const char* name :
             {"edtUrl", "edtSaveToFileName", "btnSaveToFileName", "btnSaveFile", "btnNext", "btnBack"})
            enabled.push_back(Control(name).isEnabled());
        return enabled;
    }

    // Hidden files are listed too, so a partial or temporary download file left behind still shows
    // up.
    QStringList FilesInDir() const { return QDir(FDir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Declared before the page, so the server and folder are built before it and outlive it.
    const test::HttpTestServer FServer;
    const test::TempDir FDir;
    TOpenUrlDlg FPage{S("Json")};
};

TEST_F(UrlPageTest, SaveFileDownloadsShowingBytesAndNextKeepsTheCompleteDownload)
{
    const test::TSourcePageMessages messages;
    const QString target = FDir.FilePath(S("orders.json"));
    Enter(FServer.Http("/file.json"), target);

    // The click returns after the download has ended, so every check below reads the end state.
    Control<QPushButton>("btnSaveFile").click();

    const QByteArray body = FDir.ReadFile(S("orders.json"));
    EXPECT_TRUE(body.startsWith("[{\"id\": 1")) << body.toStdString();
    // The label reads the file size followed by " bytes"; for example, a 512-byte body shows "512
    // bytes".
    EXPECT_EQ(Text("lblMessage"), QString::number(body.size()) + S(" bytes"));
    EXPECT_EQ(Text("lblPercent"), S("100%"));
    EXPECT_EQ(Text("lblNotify"), S("Download Complete."));
    EXPECT_TRUE(ProgressFull());
    EXPECT_TRUE(Control("btnSaveFile").isEnabled());
    EXPECT_FALSE(Control("btnStopSave").isEnabled());

    // The complete download is not fetched again: the local change stays.
    FDir.WriteFile(S("orders.json"), OldContent);
    // The URL and file still match the complete download, so CheckNext succeeds without fetching
    // and the local OldContent remains.
    EXPECT_TRUE(FPage.CheckNext());
    EXPECT_EQ(FDir.ReadFile(S("orders.json")), OldContent);
    EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_F(UrlPageTest, NextDownloadsAFileThatIsNotTheCompleteDownloadOfTheUrl)
{
    const test::TSourcePageMessages messages;
    const QString first = FDir.FilePath(S("first.json"));
    Enter(FServer.Http("/file.json"), first);
    Control<QPushButton>("btnSaveFile").click();
    ASSERT_TRUE(ProgressFull());

    // Another file that happens to exist is no download of this address.
    const QString other = FDir.WriteFile(S("other.json"), OldContent);
    Control<QLineEdit>("edtSaveToFileName").setText(other);
    // Pointing the page at another file clears the complete state at once.
    EXPECT_FALSE(ProgressFull());
    EXPECT_TRUE(FPage.CheckNext());
    // CheckNext downloaded into other.json, so its bytes now equal those of the earlier download.
    EXPECT_EQ(FDir.ReadFile(S("other.json")), FDir.ReadFile(S("first.json")));

    // Nor is a complete download of another address, even into the same
    // proposed file.
    Control<QLineEdit>("edtUrl").setText(FServer.Http("/file.json?day=1"));
    const QString proposed = Control<QLineEdit>("edtSaveToFileName").text();
    Control<QPushButton>("btnSaveFile").click();
    ASSERT_TRUE(ProgressFull());
    Control<QLineEdit>("edtUrl").setText(FServer.Http("/file.json?day=2"));
    ASSERT_EQ(Control<QLineEdit>("edtSaveToFileName").text(), proposed);
    EXPECT_FALSE(ProgressFull());
    {
        // Written and closed in its own scope before CheckNext, so the page can overwrite the
        // file.
        QFile stale(proposed);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly) && stale.write(OldContent) > 0);
    }
    EXPECT_TRUE(FPage.CheckNext());
    QFile downloaded(proposed);
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    // Both addresses yield the same body, so equality with first.json shows that a fresh download
    // replaced the stale bytes.
    EXPECT_EQ(downloaded.readAll(), FDir.ReadFile(S("first.json")));
    EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_F(UrlPageTest, StopEndsTheDownloadShowingItsBytesAndLeavesNoFile)
{
    const test::TSourcePageMessages messages;
    const QString target = FDir.FilePath(S("slow.json"));
    Enter(FServer.Http("/slow"), target);
    QString progressShown;
    std::vector<bool> enabledWhileDownloading;
    bool stopEnabled = false;
    // The server announces 1,000,000 bytes and sends them slowly.
    WhileDownloading([&] {
        const QString shown = Text("lblMessage");
        // Waits until at least one byte of the announced total is shown, then records the control
        // states and clicks Stop while the download is still running.
        if (!QRegularExpression(S("^[1-9][0-9]* of 1000000 bytes$")).match(shown).hasMatch())
            return false;
        progressShown = shown;
        enabledWhileDownloading = StartControlsEnabled();
        stopEnabled = Control("btnStopSave").isEnabled();
        Control<QPushButton>("btnStopSave").click();
        return true;
    });

    Control<QPushButton>("btnSaveFile").click();

    EXPECT_FALSE(progressShown.isEmpty());
    // During the download all six start controls are disabled and only Stop is usable.
    EXPECT_EQ(enabledWhileDownloading, std::vector<bool>(6, false));
    EXPECT_TRUE(stopEnabled);
    EXPECT_EQ(Text("lblNotify"), S("Download Stopped."));
    // Stop resets the bar to zero and removes the partial file.
    EXPECT_EQ(Control<QProgressBar>("pgSaveFile").value(), 0);
    EXPECT_EQ(FilesInDir(), QStringList());
    EXPECT_EQ(StartControlsEnabled(), std::vector<bool>(6, true));
    EXPECT_FALSE(Control("btnStopSave").isEnabled());
    // A stop is the user's own doing: no message.
    EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_F(UrlPageTest, ClosingThePageStopsItsDownload)
{
    const test::TSourcePageMessages messages;
    Enter(FServer.Http("/slow"), FDir.FilePath(S("slow.json")));
    // Closes the page with reject as soon as any progress text appears, so the download is still
    // running when the page closes.
    WhileDownloading([&] {
        if (Text("lblMessage").isEmpty())
            return false;
        FPage.reject();
        return true;
    });

    Control<QPushButton>("btnSaveFile").click();

    // The closed page is hidden, reports the stop, and leaves no file behind.
    EXPECT_FALSE(FPage.isVisible());
    EXPECT_EQ(Text("lblNotify"), S("Download Stopped."));
    EXPECT_EQ(FilesInDir(), QStringList());
    EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_F(UrlPageTest, AFailedDownloadIsShownLeavesTheFileAndKeepsNextOnThePage)
{
    const test::HttpTestServer& server = FServer;
    const struct {
        const char* name;
        QString url;
        QString shownUrl;
        const char* reason;
    } cases[] = {
        {"not found", server.Http("/missing").replace(S("://"), S("://ann:s3cret@")),
         server.Http("/missing").replace(S("://"), S("://ann:***@")), "404"},
        // Self-signed, and not among the authorities of config.ini.
        {"untrusted certificate", server.Https("/file.json"), server.Https("/file.json"), "certificate"},
        {"unknown host", S("http://quillmar-test-host.invalid/data.json"),
         S("http://quillmar-test-host.invalid/data.json"), "resolve"},
        {"connection refused", server.Refused("/file.json"), server.Refused("/file.json"), "connect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh collector per case; Take hands back the messages so far, so the second Take sees
        // only what Next raised.
        test::TSourcePageMessages messages;
        // The target exists beforehand, and a failed download must neither change it nor add
        // another file.
        const QString target = FDir.WriteFile(S("data.json"), OldContent);
        Enter(c.url, target);

        Control<QPushButton>("btnSaveFile").click();

        const QStringList shown = messages.Take();
        ASSERT_EQ(shown.size(), 1) << shown.join(S(" | ")).toStdString();
        EXPECT_TRUE(shown.front().startsWith(S("Can not download ") + c.shownUrl + S(":\n")))
            << shown.front().toStdString();
        // The reason word is matched case-insensitively anywhere in the message text.
        EXPECT_TRUE(shown.front().contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << shown.front().toStdString();
        EXPECT_FALSE(shown.front().contains(S("s3cret")));
        EXPECT_EQ(Text("lblNotify"), S("Download Failed."));
        EXPECT_EQ(Control<QProgressBar>("pgSaveFile").value(), 0);
        EXPECT_EQ(FDir.ReadFile(S("data.json")), OldContent);
        EXPECT_EQ(FilesInDir(), QStringList{S("data.json")});
        EXPECT_EQ(StartControlsEnabled(), std::vector<bool>(6, true));

        // Next tries once more, then keeps the user on the page.
        EXPECT_FALSE(FPage.CheckNext());
        const QStringList onNext = messages.Take();
        ASSERT_EQ(onNext.size(), 2) << onNext.join(S(" | ")).toStdString();
        EXPECT_TRUE(onNext.front().startsWith(S("Can not download ")));
        EXPECT_EQ(onNext.back(), S("Download not complete, please try again."));
        EXPECT_EQ(FPage.focusWidget(), &Control("edtSaveToFileName"));
        EXPECT_EQ(FDir.ReadFile(S("data.json")), OldContent);
    }
}

TEST_F(UrlPageTest, AnHttpsServerOfATrustedAuthorityDownloads)
{
    const test::TSourcePageMessages messages;
    // After this call the HTTPS server's certificate is accepted, and the body check shows that
    // the redirect was followed to the file.
    test::HttpTestServer::TrustCertificate();
    Enter(FServer.Https("/redirect"), FDir.FilePath(S("secure.json")));

    Control<QPushButton>("btnSaveFile").click();

    EXPECT_EQ(messages.Texts(), QStringList());
    EXPECT_TRUE(ProgressFull());
    EXPECT_TRUE(FDir.ReadFile(S("secure.json")).startsWith("[{\"id\": 1"));
    EXPECT_TRUE(FPage.CheckNext());
}

TEST(UrlWizardTest, NextOnTheUrlPageShowsTheDownloadedFileOnTheSourcePage)
{
    const test::HttpTestServer server;
    const test::TempDir dir;
    const std::unique_ptr<TJsonToDBSessionObjectFactory> factory = TJsonToDBSessionObjectFactory::Create();
    const TLogonBatchFileCreator creator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    const TSessionManager manager{creator};
    auto options = TConvertTypeOptions::FromConvertType(S("JsonToTable"));
    // A Url store type puts the URL page in front of the source page.
    options->SourceStoreType = S("Url");
    T1To1Wizard wizard(std::move(options), {*factory, manager});
    wizard.Build();
    wizard.Start();
    TOpenUrlDlg& urlPage = *wizard.UrlPage();
    const QString url = server.Http("/file.json");
    const QString target = dir.FilePath(S("orders.json"));
    FindControl<QLineEdit>(urlPage, S("edtUrl")).setText(url);
    FindControl<QLineEdit>(urlPage, S("edtSaveToFileName")).setText(target);

    // The file is not there yet: Next says so and stays. The wizard's pages
    // are modal themselves, so only the message box that opens over the
    // page is closed.
    QString message;
    const test::TModalWatcher box([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
    FindControl<QPushButton>(urlPage, S("btnNext")).click();
    // Next checks that the file exists before leaving the page.
    EXPECT_EQ(message, S("File ") + target + S(" not exists."));
    EXPECT_TRUE(urlPage.isVisible());

    FindControl<QPushButton>(urlPage, S("btnSaveFile")).click();
    // Once the file is downloaded, Next passes the download on to the source page.
    FindControl<QPushButton>(urlPage, S("btnNext")).click();

    TWizardDlg& sourcePage = wizard.SourcePage();
    EXPECT_FALSE(urlPage.isVisible());
    EXPECT_TRUE(sourcePage.isVisible());
    EXPECT_EQ(FindControl<QLineEdit>(sourcePage, S("edtDataFile")).text(), target);
    // The source page takes the download target as its data file, and the session keeps the
    // address as its Url parameter.
    EXPECT_EQ(wizard.Session().SourceSetOptions().ItemOptions().GetParam(S("Url")), url);
    // The downloaded array's two records under the root.
    QTreeView& tree = FindControl<QTreeView>(sourcePage, S("tvNodes"));
    // The tree fills after the page opens, so the test waits until the root, labelled [] for an
    // array, has two children.
    ASSERT_TRUE(test::WaitUntil([&] {
        const QModelIndex root = tree.model()->index(0, 0);
        return root.isValid() && tree.model()->rowCount(root) == 2;
    }));
    EXPECT_EQ(tree.model()->index(0, 0).data().toString(), S("[]"));
}

}  // namespace

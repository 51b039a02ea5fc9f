/*
 * Downloads a URL into a save file that replaces the target only on commit. Download resets its
 * state and runs the HTTP client with a TTransfer, which writes each body piece, keeps the first
 * bytes and reports progress. A stop, a client error, a body that is not JSON or a failed commit
 * each end the run with an exception before the target changes.
 */
#include "source/FileDownloader.h"

#include "foundation/Config.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/UrlText.h"
#include "source/DownloadedBody.h"
#include "source/HttpGet.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace quillmar {

namespace {

// The monitor total when the length is unknown; the simulated progress climbs to at most 95 of it.
constexpr qint64 UnknownSizeTotal = 100;

}  // namespace

const QString TFileDownloader::UserAgent =
    QStringLiteral("\tMozilla/5.0 (Windows NT 10.0; Win64; x64; rv:60.0) Gecko/20100101 Firefox/60.0");

// Streams the body into the file and turns the transfer's events into
// progress notices.
class TFileDownloader::TTransfer : public THttpGetEvents {
public:
    TTransfer(TFileDownloader& downloader, const THttpGet& get, QSaveFile& file)
        : FDownloader(downloader), FGet(get), FFile(file) {}

    bool OnBody(QByteArrayView data) override
    {
        // The total is set on the first body piece, from the length and chunking the client
        // reports at that point.
        if (!FDownloader.FWorkStarted)
            FDownloader.BeginWork(FGet.ContentLength(), FGet.IsChunked());
        // A short write ends the transfer, and Download then reports the file's error instead of
        // the client's.
        if (FFile.write(data.data(), data.size()) != data.size())
            return false;
        // At most DownloadHeadSize bytes are kept: with 30 already kept, a 100-byte piece adds 18.
        if (FHead.size() < DownloadHeadSize)
            FHead.append(data.first(qMin(data.size(), DownloadHeadSize - FHead.size())));
        FReceived += data.size();
        FDownloader.ReportWork(FReceived);
        return !FDownloader.FStopped;
    }

    const QByteArray& Head() const { return FHead; }

    bool OnWait() override
    {
        FDownloader.ProcessPendingEvents();
        return !FDownloader.FStopped;
    }

private:
    TFileDownloader& FDownloader;
    const THttpGet& FGet;
    QSaveFile& FFile;
    qint64 FReceived = 0;
    QByteArray FHead;
};

void TFileDownloader::Download(const QString& url, const QString& filePath)
{
    // Every field is reset so that one downloader can run several downloads; a Stop called before
    // this point is cleared.
    FStopped = false;
    FWorkStarted = false;
    FContentLength = -1;
    FSimulatedProgress = 0;
    FMonitor->Reset();

    // Written beside the target and put in its place only when complete.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(filePath), file.errorString()));

    THttpGet get;
    get.SetUserAgent(UserAgent);
    get.SetExtraCAFile(TConfig::CACertificateFile());
    get.SetLimits({TConfig::DownloadConnectTimeout(), TConfig::DownloadStallTimeout(), TConfig::MaxDownloadBytes()});
    TTransfer transfer(*this, get, file);
    const QString error = get.Run(url, transfer);

    // Checked before the error: a stop ends the transfer early, so the client's error is not
    // reported, and cancelWriting drops the partial file.
    if (FStopped) {
        file.cancelWriting();
        FMonitor->Progress(0);
        FMonitor->Notify(QStringLiteral("Download Stopped."));
        throw EAbort();
    }
    if (!error.isEmpty())
        Fail(file.error() != QFileDevice::NoError ? file.errorString() : error);
    if (!FWorkStarted)  // an empty body
        BeginWork(get.ContentLength(), get.IsChunked());
    // Checked before commit, so a web page or archive never replaces the target file.
    const QString notJson = NotJsonReason(transfer.Head(), get.ContentType());
    if (!notJson.isEmpty())
        Fail(notJson);
    if (!file.commit())
        Fail(file.errorString());

    // When the length is unknown, the bar ends at UnknownSizeTotal, the same total BeginWork set.
    FMonitor->Finish(FContentLength >= 0 ? FContentLength : UnknownSizeTotal);
    FMonitor->Notify(QStringLiteral("Download Complete."));
}

void TFileDownloader::BeginWork(qint64 announcedLength, bool chunked)
{
    FWorkStarted = true;
    // A chunked response's announced length is not used; -1 switches ReportWork to simulated
    // progress.
    FContentLength = chunked ? -1 : announcedLength;
    FMonitor->SetTotal(FContentLength >= 0 ? FContentLength : UnknownSizeTotal);
    FMonitor->StartTimer();
}

void TFileDownloader::ReportWork(qint64 received)
{
    if (FContentLength >= 0) {
        FMonitor->Progress(received);
    } else {
        // No length to measure against: creep towards the end without
        // reaching it, 5, 10, ..., 95, then 85, 90, 95 again.
        if (FSimulatedProgress > 90)
            FSimulatedProgress = 80;
        FSimulatedProgress += 5;
        FMonitor->Progress(FSimulatedProgress);
    }
    ProcessPendingEvents();
}

void TFileDownloader::ProcessPendingEvents() const
{
    // Lets a window's Stop button act while the download runs.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Resets the bar and notifies before throwing; the uncommitted save file is discarded when
// Download unwinds.
void TFileDownloader::Fail(const QString& message)
{
    FMonitor->Progress(0);
    FMonitor->Notify(QStringLiteral("Download Failed."));
    TLog::Global().Debug(QStringLiteral("TFileDownloader.Download: ") + message);
    throw Exception(message);
}

void DownloadSourceFile(const QString& url, const QString& filePath)
{
    TLogger& log = TLog::GetLogger(QStringLiteral("cmdline"));
    log.Info(QStringLiteral("Start download"));
    log.Info(QStringLiteral("From ") + UrlWithoutPassword(url));
    log.Info(QStringLiteral("To ") + filePath);
    try {
        TFileDownloader downloader;
        downloader.Download(url, filePath);
    } catch (const Exception& e) {
        // Logged here too, so End download follows Start download even on failure; only Exception
        // is caught and rewrapped.
        log.Info(QStringLiteral("End download"));
        throw Exception(QStringLiteral("Download exception: ") + e.Message());
    }
    log.Info(QStringLiteral("End download"));
}

}  // namespace quillmar

/*
 * Runs one file download on a worker thread while the calling window thread spins a local event
 * loop, so the window keeps handling events. The downloader reports to a proxy monitor, which
 * queues each notice onto the window thread, where the dialog's monitor receives it. Run publishes
 * the downloader through an atomic pointer so that Stop, called from the window thread, can reach
 * it during the download. The pointer is cleared only after the worker has been joined.
 */
#include "ui/wizard/UrlDownload.h"

#include "foundation/Exceptions.h"
#include "source/FileDownloader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>

namespace quillmar::ui {

namespace {

// Hands each notice of the worker's downloader to the window's monitor, on
// the window's thread.
class TQueuedMonitor : public TProgressMonitor {
public:
    TQueuedMonitor(TProgressMonitor& target, QObject& windowThreadContext)
        : FTarget(target), FContext(&windowThreadContext)
    {
    }

    void SetTotal(qint64 total) override { Post([total](TProgressMonitor& m) { m.SetTotal(total); }); }
    void Progress(qint64 position) override { Post([position](TProgressMonitor& m) { m.Progress(position); }); }
    void Finish(qint64 position) override { Post([position](TProgressMonitor& m) { m.Finish(position); }); }
    void Reset() override { Post([](TProgressMonitor& m) { m.Reset(); }); }
    void Notify(const QString& text) override { Post([text](TProgressMonitor& m) { m.Notify(text); }); }
    void Message(const QString& text) override { Post([text](TProgressMonitor& m) { m.Message(text); }); }
    void StartTimer() override { Post([](TProgressMonitor& m) { m.StartTimer(); }); }

private:
    // The target is captured by pointer and the notice is queued on the context object's thread.
    // It therefore runs later from that thread's event loop, never on the worker.
    void Post(std::function<void(TProgressMonitor&)> notice)
    {
        TProgressMonitor* target = &FTarget;
        QMetaObject::invokeMethod(
            FContext, [target, notice = std::move(notice)] { notice(*target); }, Qt::QueuedConnection);
    }

    TProgressMonitor& FTarget;
    QPointer<QObject> FContext;
};

}  // namespace

TDownloadOutcome TUrlDownload::Run(const QString& url, const QString& filePath)
{
    // The context object is created on the calling thread, so every queued notice runs there. It
    // lives on this frame for the whole download.
    QObject windowThreadContext;
    TQueuedMonitor monitor(FMonitor, windowThreadContext);
    TFileDownloader downloader;
    downloader.SetMonitor(monitor);
    TDownloadOutcome outcome;
    QEventLoop loop;
    // Exceptions are caught inside the thread. EAbort marks a stopped download with its message,
    // and any other std::exception becomes Error. With no exception the outcome keeps Stopped
    // false and Error empty.
    QThread* worker = QThread::create([&] {
        try {
            downloader.Download(url, filePath);
        } catch (const EAbort& e) {
            outcome = {true, e.Message()};
        } catch (const std::exception& e) {
            outcome = {false, ExceptionMessage(e)};
        }
    });
    // The queued connection makes quit run on the loop's thread once the worker has emitted
    // finished.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // The pointer is published before start, so a Stop pressed at any point of the download
    // reaches this downloader.
    FDownloader = &downloader;
    worker->start();
    loop.exec();
    // wait ensures the thread function has returned before the downloader, the outcome and the
    // monitor go out of scope with this frame.
    worker->wait();
    delete worker;
    FDownloader = nullptr;
    // The last notices are queued behind the end of the thread.
    QCoreApplication::sendPostedEvents(&windowThreadContext);
    return outcome;
}

void TUrlDownload::Stop()
{
    // The atomic is loaded once, so the check and the call use the same pointer. With no download
    // running, Stop does nothing.
    if (TFileDownloader* downloader = FDownloader)
        downloader->Stop();
}

}  // namespace quillmar::ui

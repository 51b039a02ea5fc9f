#pragma once

#include "foundation/ProgressMonitor.h"

#include <QString>

#include <atomic>

namespace quillmar {
class TFileDownloader;
}

namespace quillmar::ui {

struct TDownloadOutcome {
    bool Stopped = false;
    QString Error;  // the downloader's message; empty when the file was saved
};

// Runs one download of the TLS-verified file downloader on a worker thread.
// The progress reaches `monitor` on the window's thread; the window keeps
// handling events (its Stop button among them) until the download ends.
class TUrlDownload {
public:
    explicit TUrlDownload(TProgressMonitor& monitor) : FMonitor(monitor) {}

    TDownloadOutcome Run(const QString& url, const QString& filePath);
    // Asks a running download to end at its next progress notice.
    void Stop();
    bool Running() const { return FDownloader != nullptr; }

private:
    TProgressMonitor& FMonitor;
    std::atomic<TFileDownloader*> FDownloader = nullptr;
};

}  // namespace quillmar::ui

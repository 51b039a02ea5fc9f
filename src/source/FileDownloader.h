#pragma once

#include "foundation/ProgressMonitor.h"

#include <QString>

#include <atomic>

namespace quillmar {

// Downloads one file over HTTP or HTTPS to a local path and reports the
// progress to a monitor. The file at the path is replaced only by a
// complete download; a failed or stopped download leaves it as it was.
class TFileDownloader {
public:
    // The text the request names itself with, tab included: some servers
    // answer only browsers.
    static const QString UserAgent;

    // The monitor is not owned; without one nothing is shown.
    void SetMonitor(TProgressMonitor& monitor) { FMonitor = &monitor; }

    // Raises Exception with the client's message when the transfer or the
    // writing of the file fails, and EAbort after Stop.
    void Download(const QString& url, const QString& filePath);

    // Ends a running download at its next progress notice; may be called
    // from the monitor, or from the window while Download runs on it or on
    // another thread.
    void Stop() { FStopped = true; }

private:
    class TTransfer;

    void BeginWork(qint64 announcedLength, bool chunked);
    void ReportWork(qint64 received);
    void ProcessPendingEvents() const;
    [[noreturn]] void Fail(const QString& message);

    TMockProgressMonitor FNoMonitor;
    TProgressMonitor* FMonitor = &FNoMonitor;
    std::atomic<bool> FStopped = false;
    bool FWorkStarted = false;
    // The announced length; -1 while unknown, then the simulated progress
    // stands in for the bytes received.
    qint64 FContentLength = -1;
    int FSimulatedProgress = 0;
};

// Downloads the source file of a session again, logging "Start download",
// "From " + url, "To " + file path and "End download" (also after a
// failure) at level Info to "cmdline". Raises Exception("Download
// exception: " + the downloader's message) on failure.
void DownloadSourceFile(const QString& url, const QString& filePath);

}  // namespace quillmar

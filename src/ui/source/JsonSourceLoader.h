#pragma once

#include "ui/source/JsonGridPreview.h"
#include "ui/source/JsonTreeRoot.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

namespace quillmar {
class TSourceOptions;
}

namespace quillmar::ui {

// What the source page shows first for a file: the text preview and the
// start of the tree.
struct TJsonFirstView {
    QString FileName;
    QString Preview;
    TJsonTreeRoot Root;
};

// Reads a JSON file for the source page off the window's thread. Each new
// file cancels the reading of the one before and makes its results stale:
// only results for the file and node last asked for are delivered, on the
// loader's thread.
//
// The readings go through the JSON reader, the format detector and the
// process-wide caches behind them (record readers, line counts), which are
// not safe to use from two threads at once: every reading of every page
// therefore runs on one shared worker thread, one at a time, and the window
// does not use those caches while a page reads.
class TJsonSourceLoader : public QObject {
public:
    explicit TJsonSourceLoader(QObject* parent = nullptr);
    // Cancels what runs and waits for it to stop.
    ~TJsonSourceLoader() override;

    void LoadFile(const QString& fileName);
    // The first rows go to OnGrid at once, the row count, unless they knew
    // it, to OnRowCount after a pass over the file that a newer grid or
    // file cancels.
    void ReadGrid(const QString& fileName, const QString& valueNode, int sublevel);
    // Refreshes the options (a copy no other thread uses) after the readings
    // asked before, and hands them to `refreshed`, or the error message to
    // `failed`. A newer refresh or another file drops the result.
    void RefreshOptions(std::shared_ptr<TSourceOptions> options, std::function<void(const TSourceOptions&)> refreshed,
                        std::function<void(const QString& message)> failed);
    // Cancels every reading and drops every result still to come.
    void Cancel();
    // Cancels the grid's rows and count and drops them when they come.
    void CancelGrid();
    // Cancels the refresh of the options and drops its result.
    void CancelRefresh();
    bool IsBusy() const { return FPending > 0; }

    // The one thread every reading of every page runs on, in the order
    // asked; other work that uses the same caches queues there too.
    static QThreadPool& ReadingThread();

    // Told the results, on the loader's thread.
    std::function<void(const TJsonFirstView&)> OnFirstView;
    std::function<void(const TJsonGridPreview&)> OnGrid;
    std::function<void(int rowCount)> OnRowCount;
    std::function<void(const QString& message)> OnFailure;
    // Nothing is left to read.
    std::function<void()> OnIdle;

private:
    using TCancel = std::shared_ptr<std::atomic<bool>>;
    // Each kind's requests, counted: a result is stale once a newer request
    // of its kind, or another file, was asked for.
    enum class TKind { File, Grid, Refresh };
    struct TGenerations {
        quint64 File = 0;
        quint64 Grid = 0;
        quint64 Refresh = 0;
    };
    TCancel& CancelOf(TKind kind);
    // Cancels the kind's readings asked so far; those asked next get a new
    // flag.
    void Renew(TKind kind);
    // Runs work on the pool and hands its result to deliver, or its error
    // message to fail, on this object's thread unless it became stale.
    template <class TResult>
    void Start(TKind kind, std::function<TResult(const std::atomic<bool>&)> work,
               std::function<void(const TResult&)> deliver, std::function<void(const QString&)> fail);
    bool IsCurrent(TKind kind, const TGenerations& asked) const;
    void Failed(const QString& message) const;
    void Finished();

    // Each kind's cancel flag: a newer request stops the older reading,
    // or skips it before it starts.
    TCancel FFileCancel;
    TCancel FGridCancel;
    TCancel FRefreshCancel;
    TGenerations FGenerations;
    int FPending = 0;
};

}  // namespace quillmar::ui

#pragma once

#include "ui/source/JsonGridPreview.h"
#include "ui/source/JsonTreeRoot.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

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
    void ReadGrid(const QString& fileName, const QString& valueNode, int sublevel);
    // Cancels the file's reading and drops every result still to come.
    void Cancel();
    bool IsBusy() const { return FPending > 0; }

    // Told the results, on the loader's thread.
    std::function<void(const TJsonFirstView&)> OnFirstView;
    std::function<void(const TJsonGridPreview&)> OnGrid;
    std::function<void(const QString& message)> OnFailure;
    // Nothing is left to read.
    std::function<void()> OnIdle;

private:
    using TCancel = std::shared_ptr<std::atomic<bool>>;
    // Runs work on the pool and hands its result, or its error message, to
    // deliver on this object's thread unless a newer request made it stale.
    // A grid result is stale also after a newer grid request.
    enum class TKind { File, Grid };
    template <class TResult>
    void Start(TKind kind, std::function<TResult(const std::atomic<bool>&)> work,
               std::function<void(const TResult&)> deliver);
    bool IsCurrent(TKind kind, quint64 fileGeneration, quint64 gridGeneration) const;
    void Finished();

    TCancel FCancel;
    quint64 FFileGeneration = 0;
    quint64 FGridGeneration = 0;
    int FPending = 0;
};

}  // namespace quillmar::ui

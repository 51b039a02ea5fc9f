#pragma once

#include "ui/source/JsonGridPreview.h"
#include "ui/source/JsonTreeRoot.h"

#include <QObject>
#include <QThreadPool>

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
// The grid goes through the JSON reader and the process-wide caches behind
// it (record readers, line counts), which are not shared between threads:
// grid readings therefore run one at a time, on one worker, and the window
// does not use those caches while the page reads.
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
    void Start(TKind kind, QThreadPool& pool, std::function<TResult(const std::atomic<bool>&)> work,
               std::function<void(const TResult&)> deliver);
    bool IsCurrent(TKind kind, quint64 fileGeneration, quint64 gridGeneration) const;
    void Finished();

    QThreadPool FFilePool;
    QThreadPool FGridPool;
    TCancel FCancel;
    quint64 FFileGeneration = 0;
    quint64 FGridGeneration = 0;
    int FPending = 0;
};

}  // namespace quillmar::ui

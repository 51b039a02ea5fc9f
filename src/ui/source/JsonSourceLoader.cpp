/*
 * Runs a JSON page's readings (a file's first view, grid rows and their count, an options refresh)
 * on one shared background thread and posts each result back to the loader's thread. Each kind has
 * a shared cancel flag that is renewed when it is cancelled. Each reading remembers the generation
 * counters at its start, and a result is delivered only if its flag is still clear and its
 * generations are current. FPending counts started readings, and OnIdle fires when the last one is
 * delivered or dropped.
 */
#include "ui/source/JsonSourceLoader.h"

#include "foundation/Exceptions.h"
#include "session/SourceOptions.h"
#include "source/DataReader.h"
#include "ui/source/JsonTextPreview.h"

#include <QScopeGuard>
#include <QThreadPool>

namespace quillmar::ui {

namespace {

class TReadingThread : public QThreadPool {
public:
    // With one thread, readings run one after another in the order they were started, which
    // ReadGrid and MakeWayForRun rely on.
    TReadingThread() { setMaxThreadCount(1); }
};

}  // namespace

QThreadPool& TJsonSourceLoader::ReadingThread()
{
    static TReadingThread pool;
    return pool;
}

TJsonSourceLoader::TJsonSourceLoader(QObject* parent)
    : QObject(parent),
      FFileCancel(std::make_shared<std::atomic<bool>>(false)),
      FGridCancel(std::make_shared<std::atomic<bool>>(false)),
      FRefreshCancel(std::make_shared<std::atomic<bool>>(false))
{
}

TJsonSourceLoader::~TJsonSourceLoader()
{
    // The readings hold this object until they are done.
    Cancel();
    // The pool is shared by every loader, so this waits for all queued readings, not only this
    // loader's own.
    ReadingThread().waitForDone();
}

TJsonSourceLoader::TCancel& TJsonSourceLoader::CancelOf(TKind kind)
{
    return kind == TKind::File ? FFileCancel : kind == TKind::Grid ? FGridCancel : FRefreshCancel;
}

void TJsonSourceLoader::Renew(TKind kind)
{
    TCancel& cancel = CancelOf(kind);
    *cancel = true;
    cancel = std::make_shared<std::atomic<bool>>(false);
}

void TJsonSourceLoader::Cancel()
{
    for (const TKind kind : {TKind::File, TKind::Grid, TKind::Refresh})
        Renew(kind);
    // Every kind's result is stale with its file.
    ++FGenerations.File;
}

void TJsonSourceLoader::CancelGrid()
{
    Renew(TKind::Grid);
    ++FGenerations.Grid;
}

void TJsonSourceLoader::CancelRefresh()
{
    Renew(TKind::Refresh);
    ++FGenerations.Refresh;
}

bool TJsonSourceLoader::IsCurrent(TKind kind, const TGenerations& asked) const
{
    if (asked.File != FGenerations.File)
        return false;
    switch (kind) {
    case TKind::File:
        return true;
    case TKind::Grid:
        return asked.Grid == FGenerations.Grid;
    case TKind::Refresh:
        return asked.Refresh == FGenerations.Refresh;
    }
    return false;
}

void TJsonSourceLoader::Failed(const QString& message) const
{
    if (OnFailure)
        OnFailure(message);
}

void TJsonSourceLoader::Finished()
{
    if (--FPending == 0 && OnIdle)
        OnIdle();
}

template <class TResult>
void TJsonSourceLoader::Start(TKind kind, std::function<TResult(const std::atomic<bool>&)> work,
                              std::function<void(const TResult&)> deliver, std::function<void(const QString&)> fail)
{
    ++FPending;
    const TGenerations asked = FGenerations;
    TCancel cancel = CancelOf(kind);
    ReadingThread().start([this, kind, work = std::move(work), deliver = std::move(deliver), fail = std::move(fail),
                           cancel, asked] {
        // Held by a shared pointer so the posted call can share the result with this task.
        auto result = std::make_shared<TResult>();
        QString failure;
        try {
            // A reading cancelled while still queued skips its work and is then dropped at
            // delivery.
            if (!*cancel)
                *result = work(*cancel);
        } catch (const Exception& error) {
            failure = error.Message();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        // Posted to this object: dropped with it when it is gone first.
        QMetaObject::invokeMethod(
            this,
            [this, kind, deliver, fail, result, failure, cancel, asked] {
                // Counted as done even when showing the result throws.
                const auto finished = qScopeGuard([this] { Finished(); });
                // Example: ReadGrid started with Grid generation 3, then a later CancelGrid raised
                // it to 4. The old result fails IsCurrent and is dropped, though Finished still
                // counts it.
                if (*cancel || !IsCurrent(kind, asked))
                    return;
                if (failure.isEmpty())
                    deliver(*result);
                else
                    fail(failure);
            },
            Qt::QueuedConnection);
    });
}

void TJsonSourceLoader::LoadFile(const QString& fileName)
{
    Cancel();
    Start<TJsonFirstView>(
        TKind::File,
        [fileName](const std::atomic<bool>& cancel) {
            TJsonFirstView view;
            view.FileName = fileName;
            view.Preview = TJsonTextPreview::ForFile(fileName, cancel);
            view.Root = TJsonTreeRoot::ForFile(fileName, cancel);
            return view;
        },
        [this](const TJsonFirstView& view) {
            if (OnFirstView)
                OnFirstView(view);
        },
        [this](const QString& message) { Failed(message); });
}

void TJsonSourceLoader::ReadGrid(const QString& fileName, const QString& valueNode, int sublevel)
{
    CancelGrid();
    // The count is queued behind the rows and skipped when they knew it,
    // or failed: their failure is the one shown.
    auto skipCount = std::make_shared<std::atomic<bool>>(true);
    Start<TJsonGridPreview>(
        TKind::Grid,
        [fileName, valueNode, sublevel, skipCount](const std::atomic<bool>&) {
            TJsonGridPreview preview = TJsonGridPreview::Read(fileName, valueNode, sublevel);
            *skipCount = preview.IsCounted();
            return preview;
        },
        [this](const TJsonGridPreview& preview) {
            if (OnGrid)
                OnGrid(preview);
        },
        [this](const QString& message) { Failed(message); });
    Start<int>(
        TKind::Grid,
        [fileName, valueNode, sublevel, skipCount](const std::atomic<bool>& cancel) {
            // Queued after the rows task on the same thread, so skipCount is already set when this
            // runs.
            if (*skipCount)
                return TDataReader::UnknownRowCount;
            return TJsonGridPreview::CountRows(fileName, valueNode, sublevel, cancel);
        },
        [this](const int& rowCount) {
            // An unknown count, including a skipped one, is not delivered.
            if (rowCount != TDataReader::UnknownRowCount && OnRowCount)
                OnRowCount(rowCount);
        },
        [this](const QString& message) { Failed(message); });
}

void TJsonSourceLoader::RefreshOptions(std::shared_ptr<TSourceOptions> options,
                                       std::function<void(const TSourceOptions&)> refreshed,
                                       std::function<void(const QString& message)> failed)
{
    // Any earlier refresh is cancelled first, so only the latest refresh's result is taken over.
    CancelRefresh();
    // The options travel as the result: the reading thread alone uses them
    // until they are delivered.
    using TRefreshed = std::shared_ptr<TSourceOptions>;
    Start<TRefreshed>(
        TKind::Refresh,
        [options = std::move(options)](const std::atomic<bool>&) {
            options->Refresh();
            return options;
        },
        [refreshed = std::move(refreshed)](const TRefreshed& result) { refreshed(*result); },
        std::move(failed));
}

}  // namespace quillmar::ui

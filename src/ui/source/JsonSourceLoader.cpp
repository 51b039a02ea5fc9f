#include "ui/source/JsonSourceLoader.h"

#include "foundation/Exceptions.h"
#include "ui/source/JsonTextPreview.h"

#include <QScopeGuard>
#include <QThreadPool>

namespace quillmar::ui {

namespace {

class TReadingThread : public QThreadPool {
public:
    TReadingThread() { setMaxThreadCount(1); }
};

QThreadPool& ReadingThread()
{
    static TReadingThread pool;
    return pool;
}

}  // namespace

TJsonSourceLoader::TJsonSourceLoader(QObject* parent)
    : QObject(parent), FCancel(std::make_shared<std::atomic<bool>>(false))
{
}

TJsonSourceLoader::~TJsonSourceLoader()
{
    // The readings hold this object until they are done.
    *FCancel = true;
    ReadingThread().waitForDone();
}

void TJsonSourceLoader::Cancel()
{
    *FCancel = true;
    FCancel = std::make_shared<std::atomic<bool>>(false);
    ++FFileGeneration;
    ++FGridGeneration;
}

bool TJsonSourceLoader::IsCurrent(TKind kind, quint64 fileGeneration, quint64 gridGeneration) const
{
    return fileGeneration == FFileGeneration && (kind == TKind::File || gridGeneration == FGridGeneration);
}

void TJsonSourceLoader::Finished()
{
    if (--FPending == 0 && OnIdle)
        OnIdle();
}

template <class TResult>
void TJsonSourceLoader::Start(TKind kind, std::function<TResult(const std::atomic<bool>&)> work,
                              std::function<void(const TResult&)> deliver)
{
    ++FPending;
    const quint64 fileGeneration = FFileGeneration;
    const quint64 gridGeneration = FGridGeneration;
    TCancel cancel = FCancel;
    ReadingThread().start([this, kind, work = std::move(work), deliver = std::move(deliver), cancel, fileGeneration, gridGeneration] {
        auto result = std::make_shared<TResult>();
        QString failure;
        try {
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
            [this, kind, deliver, result, failure, cancel, fileGeneration, gridGeneration] {
                // Counted as done even when showing the result throws.
                const auto finished = qScopeGuard([this] { Finished(); });
                if (!*cancel && IsCurrent(kind, fileGeneration, gridGeneration)) {
                    if (failure.isEmpty())
                        deliver(*result);
                    else if (OnFailure)
                        OnFailure(failure);
                }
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
        });
}

void TJsonSourceLoader::ReadGrid(const QString& fileName, const QString& valueNode, int sublevel)
{
    ++FGridGeneration;
    Start<TJsonGridPreview>(
        TKind::Grid,
        [fileName, valueNode, sublevel](const std::atomic<bool>& cancel) {
            return TJsonGridPreview::Read(fileName, valueNode, sublevel, cancel);
        },
        [this](const TJsonGridPreview& preview) {
            if (OnGrid)
                OnGrid(preview);
        });
}

}  // namespace quillmar::ui

/*
 * Moves a JSON source's options between TJsonSourceOptions and the JSON file page, whose view owns
 * the loader that reads on the shared reading thread. InitUI must run before any other call, since
 * JsonView casts the view it creates.
 */
#include "ui/source/JsonSourceController.h"

#include "session/JsonSourceOptions.h"
#include "ui/source/JsonSourcePackage.h"
#include "ui/source/JsonSourceView.h"

namespace quillmar::ui {

void TJsonSourceController::InitUI()
{
    SetView(std::make_unique<TJsonSourceView>(PackageAs<TJsonSourceUIPackage>()));
}

TJsonSourceView& TJsonSourceController::JsonView() const
{
    return static_cast<TJsonSourceView&>(*View());
}

void TJsonSourceController::SetDataFile(const QString& fileName)
{
    JsonView().SetDataFile(fileName);
}

void TJsonSourceController::RefreshOptions(std::function<void()> then)
{
    auto& options = OptionsAs<TJsonSourceOptions>();
    TJsonSourceView& view = JsonView();
    // The work happens on a copy, so the live options change only when the success callback takes
    // the result over. On failure the message is shown on the view, and then is not called.
    view.Loader().RefreshOptions(
        options.CopySettings(),
        [&options, &view, then = std::move(then)](const TSourceOptions& refreshed) {
            options.TakeRefreshed(refreshed);
            view.SetRefreshFailure({});
            then();
        },
        [&view](const QString& message) { view.SetRefreshFailure(message); });
}

QThreadPool* TJsonSourceController::MakeWayForRun()
{
    TJsonSourceLoader& loader = JsonView().Loader();
    // The file's reading is not cancelled. It stays queued ahead of the run on the single reading
    // thread.
    loader.CancelGrid();
    loader.CancelRefresh();
    return &TJsonSourceLoader::ReadingThread();
}

void TJsonSourceController::DoSaveSessionOptions()
{
    auto& options = OptionsAs<TJsonSourceOptions>();
    options.SourceFile = JsonView().DataFile();
    options.SetDataItem(JsonView().ValueNodePath());
    options.Sublevel = JsonView().SubLevel();
}

void TJsonSourceController::DoLoadSessionOptions()
{
    const auto& options = OptionsAs<TJsonSourceOptions>();
    const TViewEventsPause pause(View());
    SetDataFile(options.SourceFile);
    JsonView().SetValueNode(options.DataItem);
    JsonView().SetSubLevel(options.Sublevel);
}

}  // namespace quillmar::ui

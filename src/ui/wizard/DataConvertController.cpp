/*
 * Implements the controller tree that moves options between views and session models. Init keeps
 * the package, lets the subclass create its view and hooks the view's edits into ViewChanged.
 * Load, save and validate walk the sub-controllers recursively, while change notification goes
 * through RefreshOptions to the listener.
 */
#include "ui/wizard/DataConvertController.h"

#include "foundation/Logger.h"
#include "session/DataConvertModel.h"
#include "ui/wizard/UIPackage.h"

#include <QPointer>

namespace quillmar::ui {

namespace {

// Runs one step; a failure is logged with the controller and step and
// raised again with the outer message only.
template <typename Step>
void WithErrorContext(const TDataConvertController& controller, const char* step, const char* outerMessage,
                      Step&& run)
{
    try {
        // A sub-controller's failure arrives here already logged and rewrapped, so each nesting
        // level adds one log line with its own class name; the caller sees only the outermost
        // message.
        run();
    } catch (const std::exception& e) {
        TLog::Global().Error(QStringLiteral("Class: ") + controller.ClassName() + QLatin1Char('.')
                             + QLatin1String(step) + QStringLiteral(", ") + ExceptionMessage(e));
        throw Exception(QLatin1String(outerMessage));
    }
}

}  // namespace

TDataConvertController::~TDataConvertController() = default;

void TDataConvertController::SetOptions(TDataConvertModel& options)
{
    FOptions = &options;
}

void TDataConvertController::Init(TPartUIPackage& package)
{
    FUIPackage = &package;
    InitUI();
    // FView exists only if InitUI set it through SetView, so the change hook must come after
    // InitUI.
    if (FView)
        FView->SetOnChange([this](QObject* sender) { ViewChanged(sender); });
    InitUIForSubControllers();
}

void TDataConvertController::InitUIForSubControllers()
{
    // The base cannot know which packages the children need, so any subclass that adds
    // sub-controllers must override this and Init them.
    if (!FSubControllers.empty())
        throw Exception(QStringLiteral("Should inherited InitUIForSubControllers for ") + ClassName());
}

void TDataConvertController::LoadSessionOptions()
{
    WithErrorContext(*this, "LoadSessionOptions", "Can not load session", [this] {
        DoLoadSessionOptions();
        for (const auto& controller : FSubControllers)
            controller->LoadSessionOptions();
    });
}

void TDataConvertController::SaveSessionOptions()
{
    WithErrorContext(*this, "SaveSessionOptions", "Can not save session", [this] {
        for (const auto& controller : FSubControllers)
            controller->SaveSessionOptions();
        DoSaveSessionOptions();
    });
}

bool TDataConvertController::Validate()
{
    if (FView && !FView->CheckInput())
        return false;
    if (!CheckOptions())
        return false;
    for (const auto& controller : FSubControllers)
        if (!controller->Validate())
            return false;
    return true;
}

void TDataConvertController::Changed(QObject* sender)
{
    if (!FOnChange)
        return;
    // The QPointer turns into null if the sender is destroyed before a deferred then runs, so
    // Notify never receives a dangling pointer.
    RefreshOptions([this, sender = QPointer<QObject>(sender)] { Notify(sender); });
}

void TDataConvertController::RefreshOptions(std::function<void()> then)
{
    if (FOptions)
        FOptions->AfterLoad();
    then();
}

void TDataConvertController::Notify(QObject* sender)
{
    if (FOnChange)
        FOnChange(sender);
}

void TDataConvertController::SaveAndNotify()
{
    SaveSessionOptions();
    Changed(nullptr);
}

TDataConvertController& TDataConvertController::AddSubController(std::unique_ptr<TDataConvertController> controller)
{
    FSubControllers.push_back(std::move(controller));
    return *FSubControllers.back();
}

void TDataConvertController::ViewChanged(QObject* sender)
{
    // Only this controller's own options are saved here, not its children's, before the change is
    // announced.
    DoSaveSessionOptions();
    Changed(sender);
}

}  // namespace quillmar::ui

#pragma once

#include "foundation/Object.h"
#include "ui/wizard/DataConvertView.h"
#include "ui/wizard/VerifiedCast.h"

#include <memory>
#include <vector>

namespace quillmar {
class TDataConvertModel;
}

namespace quillmar::ui {

class TPartUIPackage;

// Connects one view to one options object: loads the options into the view,
// saves the view back, validates, and tells its listener when its options
// changed. Controllers nest; a parent owns the sub-controllers it adds.
class TDataConvertController : public TObject {
public:
    TDataConvertController() = default;
    TDataConvertController(const TDataConvertController&) = delete;
    TDataConvertController& operator=(const TDataConvertController&) = delete;
    ~TDataConvertController() override;

    // Called before Init, so that InitUI may read the options.
    virtual void SetOptions(TDataConvertModel& options);
    // Keeps the package, creates the view and hands the sub-controllers
    // their packages. A wrong package class raises "Cast Error: ...".
    void Init(TPartUIPackage& package);

    // Parent first. A failure is logged once per level and raised as
    // "Can not load session".
    void LoadSessionOptions();
    // Children first; "Can not save session" likewise.
    void SaveSessionOptions();
    // The view's input check, then the options check, then each
    // sub-controller in order; stops at the first failure.
    bool Validate();
    // Refreshes the options and then raises OnChange, but only when a
    // listener is set.
    void Changed(QObject* sender);
    // Leaving a page: save everything, then notify.
    void SaveAndNotify();
    // Calls the options' change hook, then `then`. A controller whose hook
    // reads slow sources runs it off the window's thread and calls `then`
    // when the result is in; a newer change may drop an older one's `then`.
    virtual void RefreshOptions(std::function<void()> then);

    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

    TDataConvertView* View() const { return FView.get(); }
    TDataConvertModel* Options() const { return FOptions; }
    TPartUIPackage* UIPackage() const { return FUIPackage; }

protected:
    virtual void DoSaveSessionOptions() {}
    virtual void DoLoadSessionOptions() {}
    virtual void InitUI() {}
    // A controller with sub-controllers must give them their packages.
    virtual void InitUIForSubControllers();
    virtual bool CheckOptions() { return true; }

    // Raises OnChange without refreshing the options.
    void Notify(QObject* sender);
    void SetView(std::unique_ptr<TDataConvertView> view) { FView = std::move(view); }
    TDataConvertController& AddSubController(std::unique_ptr<TDataConvertController> controller);
    const std::vector<std::unique_ptr<TDataConvertController>>& SubControllers() const { return FSubControllers; }

    template <typename T>
    T& PackageAs() const
    {
        return VerifiedCast<T>(*FUIPackage);
    }
    template <typename T>
    T& OptionsAs() const
    {
        return VerifiedCast<T>(*FOptions);
    }

private:
    // What the view's OnChange calls: this controller's own save, then
    // Changed.
    void ViewChanged(QObject* sender);

    TNotifyEvent FOnChange;
    TPartUIPackage* FUIPackage = nullptr;
    TDataConvertModel* FOptions = nullptr;
    std::vector<std::unique_ptr<TDataConvertController>> FSubControllers;
    // Declared last: the view goes before the sub-controllers and the rest.
    std::unique_ptr<TDataConvertView> FView;
};

}  // namespace quillmar::ui

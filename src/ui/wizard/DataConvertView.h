#pragma once

#include "foundation/Object.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace quillmar::ui {

using TNotifyEvent = std::function<void(QObject* sender)>;

// Wraps the controls of one package: hooks their change signals, keeps
// dependent controls in step, checks the input and raises one OnChange for
// any edit. Programmatic writes into the controls (the view's initial state,
// a controller loading options) go between DisableEvents and EnableEvents,
// so that they raise no change notification.
class TDataConvertView : public TObject {
public:
    TDataConvertView() = default;
    TDataConvertView(const TDataConvertView&) = delete;
    TDataConvertView& operator=(const TDataConvertView&) = delete;
    ~TDataConvertView() override;

    // Checks what the user entered; on failure shows the message, focuses
    // the control and answers false.
    virtual bool CheckInput() { return true; }

    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

    // The control's signals are suspended while events are disabled.
    void RegisterEvent(QObject& control);
    // Pairs with EnableEvents; never nested.
    void DisableEvents();
    void EnableEvents();
    bool EventsDisabled() const { return FEventsDisabled; }

protected:
    // Raises OnChange, except while events are disabled.
    void Changed(QObject* sender);

    // Connects a control's signal to a handler of this view; the connection
    // ends with the view, whichever of view and control goes first.
    template <typename Control, typename Signal, typename Handler>
    void Hook(Control& control, Signal signal, Handler handler)
    {
        QObject::connect(&control, signal, &FConnections, std::move(handler));
    }

    // The usual case: the signal is a user edit that raises OnChange, and
    // programmatic writes are guarded.
    template <typename Control, typename Signal>
    void HookChange(Control& control, Signal signal)
    {
        RegisterEvent(control);
        Hook(control, signal, [this, &control] { Changed(&control); });
    }

private:
    struct TRegisteredEvent {
        QPointer<QObject> Control;
        bool WasBlocked = false;
    };

    QObject FConnections;
    std::vector<TRegisteredEvent> FRegisteredEvents;
    TNotifyEvent FOnChange;
    bool FEventsDisabled = false;
};

// Disables a view's events for one scope.
class TViewEventsPause {
public:
    explicit TViewEventsPause(TDataConvertView* view) : FView(view)
    {
        if (FView)
            FView->DisableEvents();
    }
    ~TViewEventsPause()
    {
        if (FView)
            FView->EnableEvents();
    }
    TViewEventsPause(const TViewEventsPause&) = delete;
    TViewEventsPause& operator=(const TViewEventsPause&) = delete;

private:
    TDataConvertView* FView;
};

}  // namespace quillmar::ui

#include "ui/wizard/DataConvertView.h"

namespace quillmar::ui {

TDataConvertView::~TDataConvertView() = default;

void TDataConvertView::RegisterEvent(QObject& control)
{
    FRegisteredEvents.push_back({&control, false});
}

void TDataConvertView::DisableEvents()
{
    for (TRegisteredEvent& event : FRegisteredEvents)
        if (event.Control)
            event.WasBlocked = event.Control->blockSignals(true);
    FEventsDisabled = true;
}

void TDataConvertView::EnableEvents()
{
    for (TRegisteredEvent& event : FRegisteredEvents)
        if (event.Control)
            event.Control->blockSignals(event.WasBlocked);
    FEventsDisabled = false;
}

void TDataConvertView::Changed(QObject* sender)
{
    if (!FEventsDisabled && FOnChange)
        FOnChange(sender);
}

}  // namespace quillmar::ui

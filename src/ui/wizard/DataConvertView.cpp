#include "ui/wizard/DataConvertView.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"

#include <QApplication>
#include <QMessageBox>

namespace quillmar::ui {

TDataConvertView::~TDataConvertView() = default;

void TDataConvertView::RegisterEvent(QObject& control)
{
    // Registered twice, a control would be blocked by the first entry and
    // then remembered as "was blocked" by the second: enabling the events
    // again would leave it blocked for good.
    for (const TRegisteredEvent& event : FRegisteredEvents)
        if (event.Control == &control)
            return;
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
    if (FEventsDisabled || !FOnChange)
        return;
    // A change refreshes options from the source and the database (a file
    // or table that has gone raises); an exception must not cross the
    // window system's event handling, which ends the program.
    try {
        FOnChange(sender);
    } catch (const std::exception& e) {
        TLog::Global().Error(QStringLiteral("Class: ") + ClassName() + QStringLiteral(".Changed, ") + ExceptionMessage(e));
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Quillmar"), ExceptionMessage(e));
    }
}

}  // namespace quillmar::ui

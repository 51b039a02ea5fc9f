#pragma once

#include "tasks/TaskTrigger.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TTriggerPanel;
}

namespace quillmar::ui {

// The time and day of a schedule: one panel each for once, daily, weekly
// and monthly, under one start time; event triggers show that they need
// none. Used by the new-task wizard and the properties dialog.
class TTriggerPanel : public QWidget {
public:
    explicit TTriggerPanel(QWidget* parent = nullptr);
    ~TTriggerPanel() override;

    // Brings the panel of the kind to front; either monthly kind shows the
    // monthly panel.
    void ShowKind(TTriggerKind kind);
    // The trigger the controls describe, for a kind of the trigger list;
    // monthly is by week day when "The" is chosen. Begin dates the panel
    // has no control for are today.
    TTaskTrigger Trigger(TTriggerKind listKind) const;
    void SetTrigger(const TTaskTrigger& trigger);
    // Called after any control changed.
    void SetOnChanged(std::function<void()> onChanged) { FOnChanged = std::move(onChanged); }

private:
    int CheckedBits(const QStringList& names) const;
    void CheckBits(const QStringList& names, int bits);

    std::unique_ptr<Ui::TTriggerPanel> FUi;
    std::function<void()> FOnChanged;
};

}  // namespace quillmar::ui

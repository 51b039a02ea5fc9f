#pragma once

#include <QWidget>

namespace quillmar {
class TDBLogonOption;
}

namespace quillmar::ui {

// The fields of one database kind inside the logon dialog. A panel only
// moves settings between its controls and the settings object; the checks
// and the connecting are the dialog's controller's.
class TDBLogonPanel : public QWidget {
public:
    using QWidget::QWidget;

    // Before the dialog shows: lists that come from the machine (aliases).
    virtual void Prepare() {}
    virtual void ShowSettings(const TDBLogonOption& option) = 0;
    virtual void TakeSettings(TDBLogonOption& option) const = 0;
    // Whether the kind reaches a server, and so may go through an SSH tunnel.
    virtual bool ReachesServer() const { return true; }
};

}  // namespace quillmar::ui

#pragma once

#include "ui/DBLogonPanel.h"

#include <memory>

namespace Ui {
class TSqliteLogonForm;
}

namespace quillmar::ui {

// The SQLite field of the logon dialog: the database file, which the
// connect creates when it does not exist yet.
class TSqliteLogonForm : public TDBLogonPanel {
public:
    explicit TSqliteLogonForm(QWidget* parent = nullptr);
    ~TSqliteLogonForm() override;

    void ShowSettings(const TDBLogonOption& option) override;
    void TakeSettings(TDBLogonOption& option) const override;
    bool ReachesServer() const override { return false; }

private:
    void Browse();

    std::unique_ptr<Ui::TSqliteLogonForm> FUi;
};

}  // namespace quillmar::ui

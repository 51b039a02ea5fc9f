/*
 * Declares the PostgreSQL logon panel, which copies options through the panel's two overrides.
 */
#pragma once

#include "ui/DBLogonPanel.h"

#include <memory>

namespace Ui {
class TPostgresLogonForm;
}

namespace quillmar::ui {

// The PostgreSQL fields of the logon dialog.
class TPostgresLogonForm : public TDBLogonPanel {
public:
    explicit TPostgresLogonForm(QWidget* parent = nullptr);
    ~TPostgresLogonForm() override;

    void ShowSettings(const TDBLogonOption& option) override;
    void TakeSettings(TDBLogonOption& option) const override;

private:
    // Created in the constructor and filled by setupUi there.
    std::unique_ptr<Ui::TPostgresLogonForm> FUi;
};

}  // namespace quillmar::ui

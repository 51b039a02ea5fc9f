#pragma once

#include "ui/DBLogonPanel.h"

#include <memory>

namespace Ui {
class TOracleLogonForm;
}

namespace quillmar::ui {

// The Oracle fields of the logon dialog: "TCP/IP Connect" with server, port
// and SID, or "OCI Connect" with an alias of tnsnames.ora.
class TOracleLogonForm : public TDBLogonPanel {
public:
    explicit TOracleLogonForm(QWidget* parent = nullptr);
    ~TOracleLogonForm() override;

    void Prepare() override;
    void ShowSettings(const TDBLogonOption& option) override;
    void TakeSettings(TDBLogonOption& option) const override;

private:
    void ShowProtocolFields();
    bool IsOci() const;

    std::unique_ptr<Ui::TOracleLogonForm> FUi;
};

}  // namespace quillmar::ui

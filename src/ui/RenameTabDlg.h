#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TRenameTabDlg;
}

namespace quillmar::ui {

// "Rename Tab Name": the current name and an edit for the new one.
class TRenameTabDlg : public QDialog {
public:
    explicit TRenameTabDlg(const QString& currentName, QWidget* parent = nullptr);
    ~TRenameTabDlg() override;

    // The new name after OK; nothing after Cancel or when it is blank.
    std::optional<QString> NewName() const;

private:
    std::unique_ptr<Ui::TRenameTabDlg> FUi;
};

}  // namespace quillmar::ui

#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TSelectSourceFileTypeDlg;
}

namespace quillmar::ui {

// "Select Convert Type": where the one file comes from, "File" or "Url".
class TSelectSourceFileTypeDlg : public QDialog {
public:
    explicit TSelectSourceFileTypeDlg(QWidget* parent = nullptr);
    ~TSelectSourceFileTypeDlg() override;

    // The chosen store type after OK; nothing when closed otherwise.
    std::optional<QString> StoreType() const;

private:
    std::unique_ptr<Ui::TSelectSourceFileTypeDlg> FUi;
};

}  // namespace quillmar::ui

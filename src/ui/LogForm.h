#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TLogForm;
}

namespace quillmar::ui {

// The "Log" window: the debug memory log of this run.
class TLogForm : public QDialog {
public:
    explicit TLogForm(QWidget* parent = nullptr);
    ~TLogForm() override;

    void Refresh();

private:
    std::unique_ptr<Ui::TLogForm> FUi;
};

}  // namespace quillmar::ui

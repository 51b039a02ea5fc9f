#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TDBInfoDlg;
}

namespace quillmar::ui {

// The memo text: "[Source DB]" and "[Target DB]" blocks, each with its
// description and an empty line, only for the connections there are.
QString DatabaseInfoText(const QString& sourceDescription, const QString& targetDescription);

// "Database Information": the descriptions of the application's
// connections, with Copy putting them on the clipboard.
class TDBInfoDlg : public QDialog {
public:
    TDBInfoDlg(const QString& sourceDescription, const QString& targetDescription, QWidget* parent = nullptr);
    ~TDBInfoDlg() override;

private:
    std::unique_ptr<Ui::TDBInfoDlg> FUi;
};

}  // namespace quillmar::ui

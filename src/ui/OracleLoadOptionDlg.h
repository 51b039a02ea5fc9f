#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TOracleLoadOptionDlg;
}

namespace quillmar::ui {

// The "Settings" dialog: default field type of new tables and the NLS date
// language. OK writes them to config.ini; Cancel keeps what was there.
class TOracleLoadOptionDlg : public QDialog {
public:
    // dbType: the kind whose column types the list offers.
    explicit TOracleLoadOptionDlg(const QString& dbType, QWidget* parent = nullptr);
    ~TOracleLoadOptionDlg() override;

    void accept() override;

private:
    std::unique_ptr<Ui::TOracleLoadOptionDlg> FUi;
};

}  // namespace quillmar::ui

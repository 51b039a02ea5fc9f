/*
 * Fills the two lists from the load options for the given database kind and preselects the stored
 * values; OK stores both current texts before closing.
 */
#include "ui/OracleLoadOptionDlg.h"

#include "ui_OracleLoadOptionDlg.h"

#include "ui/LoadOptions.h"

namespace quillmar::ui {

TOracleLoadOptionDlg::TOracleLoadOptionDlg(const QString& dbType, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TOracleLoadOptionDlg>())
{
    FUi->setupUi(this);
    FUi->cbbDefaultFieldType->addItems(FieldTypeNames(dbType));
    // MatchFixedString compares without regard to case, so a stored value in other case still
    // finds its item; a value not in the list gives -1 and leaves the list unselected.
    FUi->cbbDefaultFieldType->setCurrentIndex(
        FUi->cbbDefaultFieldType->findText(CurrentDefaultFieldType(dbType), Qt::MatchFixedString));
    FUi->cbbNlsDateLanguage->addItems(NlsDateLanguages());
    FUi->cbbNlsDateLanguage->setCurrentIndex(
        FUi->cbbNlsDateLanguage->findText(CurrentNlsDateLanguage(), Qt::MatchFixedString));
    connect(FUi->btnsDialog, &QDialogButtonBox::accepted, this, &TOracleLoadOptionDlg::accept);
    connect(FUi->btnsDialog, &QDialogButtonBox::rejected, this, &TOracleLoadOptionDlg::reject);
}

TOracleLoadOptionDlg::~TOracleLoadOptionDlg() = default;

void TOracleLoadOptionDlg::accept()
{
    // The stored values are written before the dialog closes; Cancel never reaches this call.
    StoreLoadOptions(FUi->cbbDefaultFieldType->currentText(), FUi->cbbNlsDateLanguage->currentText());
    QDialog::accept();
}

}  // namespace quillmar::ui

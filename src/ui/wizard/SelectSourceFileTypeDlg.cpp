/*
 * Builds the dialog that asks whether the single source file comes from disk or from a URL. It
 * reports the chosen button's caption, and only after the dialog was accepted.
 */
#include "ui/wizard/SelectSourceFileTypeDlg.h"

#include "ui_SelectSourceFileTypeDlg.h"

namespace quillmar::ui {

TSelectSourceFileTypeDlg::TSelectSourceFileTypeDlg(QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TSelectSourceFileTypeDlg>())
{
    FUi->setupUi(this);
    // JSON is the only format this program reads.
    FUi->grpFormat->setVisible(false);
    connect(FUi->btnsOk, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

TSelectSourceFileTypeDlg::~TSelectSourceFileTypeDlg() = default;

std::optional<QString> TSelectSourceFileTypeDlg::StoreType() const
{
    // Cancel, Esc or the close box leave result() at Rejected, so no store type is given.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    // The value is the checked button's visible caption, not a code. Every state other than rbUrl
    // checked yields rbFile's caption.
    return FUi->rbUrl->isChecked() ? FUi->rbUrl->text() : FUi->rbFile->text();
}

}  // namespace quillmar::ui

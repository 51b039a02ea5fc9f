/*
 * A rename prompt. The constructor shows the current name and preselects it in the edit, so typing
 * replaces it; after exec, NewName reads the trimmed edit text back.
 */
#include "ui/RenameTabDlg.h"

#include "ui_RenameTabDlg.h"

namespace quillmar::ui {

TRenameTabDlg::TRenameTabDlg(const QString& currentName, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TRenameTabDlg>())
{
    FUi->setupUi(this);
    FUi->lblCurrentNameValue->setText(currentName);
    FUi->edtNewName->setText(currentName);
    FUi->edtNewName->selectAll();
    connect(FUi->btnsOkCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FUi->btnsOkCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TRenameTabDlg::~TRenameTabDlg() = default;

std::optional<QString> TRenameTabDlg::NewName() const
{
    const QString name = FUi->edtNewName->text().trimmed();
    // A blank or all-space entry after OK counts like Cancel, so callers never get an empty name.
    if (result() != QDialog::Accepted || name.isEmpty())
        return std::nullopt;
    return name;
}

}  // namespace quillmar::ui

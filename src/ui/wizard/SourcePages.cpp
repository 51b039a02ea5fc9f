/*
 * Builds the JSON source page and the folder source page frames from their Designer forms. The
 * folder page also hides Back and fills its file-pattern combo from a ";"-separated list.
 */
#include "ui/wizard/SourcePages.h"

#include "ui/FindControl.h"
#include "ui_OpenFolderDlg.h"
#include "ui_OpenJsonDlg.h"

#include <QComboBox>

namespace quillmar::ui {

TOpenJsonDlg::TOpenJsonDlg(QWidget* parent) : TWizardDlg(NewPageForm<Ui::TOpenJsonDlg>(), parent) {}

TOpenFolderDlg::TOpenFolderDlg(QWidget* parent) : TWizardDlg(NewPageForm<Ui::TOpenFolderDlg>(), parent)
{
    // The folder page is the first page of its wizard.
    HideBack();
}

void TOpenFolderDlg::SetFilterList(const QString& filters)
{
    auto& filter = FindControl<QComboBox>(*this, QStringLiteral("cbbFilter"));
    filter.clear();
    // Empty pieces are dropped, so "*.json;;" adds a single item. If no item is added,
    // setCurrentIndex(0) leaves the combo with nothing selected.
    filter.addItems(filters.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    filter.setCurrentIndex(0);
}

}  // namespace quillmar::ui

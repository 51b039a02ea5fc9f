/*
 * Binds the field map's controls by object name. The map-columns check box may be absent and then
 * stays null, while the grid and both selection buttons are required.
 */
#include "ui/destination/FieldMapPackage.h"

#include "ui/FindControl.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace quillmar::ui {

void TFieldMapUIPackage::BindToForm(QWidget& form)
{
    cbMapColumns = FindOptionalControl<QCheckBox>(form, QStringLiteral("cbMapColumns"));
    grdFields = &FindControl<QTableWidget>(form, QStringLiteral("grdFields"));
    btnSelectAll = &FindControl<QPushButton>(form, QStringLiteral("btnSelectAll"));
    btnSelectNone = &FindControl<QPushButton>(form, QStringLiteral("btnSelectNone"));
}

}  // namespace quillmar::ui

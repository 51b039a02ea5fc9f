/*
 * Builds the destination page's frame around a fresh form of its Designer class, with no behaviour
 * of its own.
 */
#include "ui/wizard/SetTableDlg.h"

#include "ui_SetTableDlg.h"

namespace quillmar::ui {

TSetTableDlg::TSetTableDlg(QWidget* parent) : TWizardDlg(NewPageForm<Ui::TSetTableDlg>(), parent) {}

}  // namespace quillmar::ui

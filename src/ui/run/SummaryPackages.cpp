/*
 * Binds the summary page packages to their form's controls by object name: rows selection, error
 * allowance and log file, and the preview grid. Every control is required except the log file's
 * browse button, which stays null when the form lacks it, so users must check it before use.
 */
#include "ui/run/SummaryPackages.h"

#include "ui/FindControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace quillmar::ui {

void TConvertRowsSelectUIPackage::BindToForm(QWidget& form)
{
    cbbConvertRows = &FindControl<QComboBox>(form, QStringLiteral("cbbConvertRows"));
    edtConvertRows = &FindControl<QSpinBox>(form, QStringLiteral("edtConvertRows"));
    edtSkipRows = &FindControl<QSpinBox>(form, QStringLiteral("edtSkipRows"));
    lblSkipRows = &FindControl<QLabel>(form, QStringLiteral("lblSkipRows"));
}

void TConvertMiscUIPackage::BindToForm(QWidget& form)
{
    edtErrorsToAllow = &FindControl<QSpinBox>(form, QStringLiteral("edtErrorsToAllow"));
    edtLogFile = &FindControl<QLineEdit>(form, QStringLiteral("edtLogFile"));
    btnLogFile = FindOptionalControl<QToolButton>(form, QStringLiteral("btnLogFile"));
}

void TGridPreviewUIPackage::BindToForm(QWidget& form)
{
    grdPreview = &FindControl<QTableView>(form, QStringLiteral("grdPreview"));
}

}  // namespace quillmar::ui

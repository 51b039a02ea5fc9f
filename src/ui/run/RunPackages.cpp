/*
 * Binds the run page's UI packages to the form's controls by object name through FindControl. The
 * single-run package binds the output controls and the view button. The many-item package adds a
 * batch display chosen by the form: a table when the form has grdTables, otherwise a second bar
 * with its three labels. Each package's pointers are valid only after BindToForm.
 */
#include "ui/run/RunPackages.h"

#include "ui/FindControl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace quillmar::ui {

void TOutputUIPackage::BindToForm(QWidget& form)
{
    pbConvert = &FindControl<QProgressBar>(form, QStringLiteral("pbConvert"));
    lblMessage = &FindControl<QLabel>(form, QStringLiteral("lblMessage"));
    lblNotify = &FindControl<QLabel>(form, QStringLiteral("lblNotify"));
    lblPercent = &FindControl<QLabel>(form, QStringLiteral("lblPercent"));
    memOutput = &FindControl<QPlainTextEdit>(form, QStringLiteral("memOutput"));
}

void TConvertExecuteUIPackage::BindToForm(QWidget& form)
{
    // The output controls are bound before btnView, through the nested output package.
    FOutput.BindToForm(form);
    btnView = &FindControl<QPushButton>(form, QStringLiteral("btnView"));
}

void TProgressBatchOutputUIPackage::BindToForm(QWidget& form)
{
    pbBatch = &FindControl<QProgressBar>(form, QStringLiteral("pbBatch"));
    lblBatchMessage = &FindControl<QLabel>(form, QStringLiteral("lblBatchMessage"));
    lblBatchNotify = &FindControl<QLabel>(form, QStringLiteral("lblBatchNotify"));
    lblBatchPercent = &FindControl<QLabel>(form, QStringLiteral("lblBatchPercent"));
}

void TGridBatchOutputUIPackage::BindToForm(QWidget& form)
{
    grdTables = &FindControl<QTableWidget>(form, QStringLiteral("grdTables"));
}

void TNItemConvertExecuteUIPackage::BindToForm(QWidget& form)
{
    TConvertExecuteUIPackage::BindToForm(form);
    // The optional lookup only decides which package to build. The chosen package then binds its
    // own controls with FindControl.
    if (FindOptionalControl<QTableWidget>(form, QStringLiteral("grdTables")))
        FBatchOutput = std::make_unique<TGridBatchOutputUIPackage>();
    else
        FBatchOutput = std::make_unique<TProgressBatchOutputUIPackage>();
    FBatchOutput->BindToForm(form);
}

}  // namespace quillmar::ui

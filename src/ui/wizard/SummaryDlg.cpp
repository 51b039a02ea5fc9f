/*
 * Builds the summary pages. Both variants write the session's description into the memSummary text
 * box. The simple variant deletes the preview grid and its label right after construction, so one
 * Designer form serves both variants.
 */
#include "ui/wizard/SummaryDlg.h"

#include "session/ConvertSession.h"
#include "ui/FindControl.h"
#include "ui_SummaryDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace quillmar::ui {

namespace {

void ShowDescription(const TWizardDlg& page, const TConvertSession& session)
{
    FindControl<QPlainTextEdit>(page, QStringLiteral("memSummary")).setPlainText(session.Describe());
}

}  // namespace

TSummaryDlg::TSummaryDlg(QWidget* parent) : TWizardDlg(NewPageForm<Ui::TSummaryDlg>(), parent) {}

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget* parent) : TSummaryDlg(parent)
{
    // This replaces the name SetPageForm copied from the form, so the two variants carry different
    // object names.
    setObjectName(QStringLiteral("TPreviewSummaryDlg"));
}

void TPreviewSummaryDlg::ShowSummary(const TConvertSession& session)
{
    ShowDescription(*this, session);
}

TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget* parent) : TSummaryDlg(parent)
{
    setObjectName(QStringLiteral("TSimpleSummaryDlg"));
    // Deleting a QWidget detaches it from its parent and its layout, so the removed grid and label
    // leave no gap. Their names are no longer on this page afterwards.
    delete &FindControl<QTableView>(*this, QStringLiteral("grdPreview"));
    delete &FindControl<QLabel>(*this, QStringLiteral("lblPreview"));
}

void TSimpleSummaryDlg::ShowSummary(const TConvertSession& session)
{
    ShowDescription(*this, session);
}

}  // namespace quillmar::ui

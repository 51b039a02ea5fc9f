#pragma once

#include "ui/wizard/WizardDlg.h"

namespace quillmar {
class TConvertSession;
}

namespace quillmar::ui {

// The summary page: the session's description, the rows to convert, the
// error allowance and the log file.
class TSummaryDlg : public TWizardDlg {
public:
    virtual void ShowSummary(const TConvertSession& session) = 0;

protected:
    explicit TSummaryDlg(QWidget* parent);
};

// With a preview grid of the first rows (a table destination).
class TPreviewSummaryDlg : public TSummaryDlg {
public:
    explicit TPreviewSummaryDlg(QWidget* parent = nullptr);
    void ShowSummary(const TConvertSession& session) override;
};

// The same without the preview grid.
class TSimpleSummaryDlg : public TSummaryDlg {
public:
    explicit TSimpleSummaryDlg(QWidget* parent = nullptr);
    void ShowSummary(const TConvertSession& session) override;
};

}  // namespace quillmar::ui

#pragma once

#include <QDialog>

#include <memory>

namespace quillmar {
class TMemoryLogAppender;
}

namespace Ui {
class TErrorReportDlg;
}

namespace quillmar::ui {

// The text a user copies into a bug report: the message, the system, the
// version and the errors logged in this run before it.
QString ErrorReportText(const QString& message, const QString& systemInfo, const QString& errorLog);

// Shows an error nobody expected, with the report to copy.
class TErrorReportDlg : public QDialog {
public:
    TErrorReportDlg(const QString& message, const QString& report, QWidget* parent = nullptr);
    ~TErrorReportDlg() override;

private:
    std::unique_ptr<Ui::TErrorReportDlg> FUi;
};

// What the windowing application does with an exception that reached its
// message loop: it is logged as an error (so it reaches the exception file),
// shown with the report, and the error memory log is cleared after.
void HandleUnexpectedException(const QString& message);

// After a window run: when errors were logged since the log was last
// cleared, shows the report with `message` ("Convert Has Exception."), then
// clears the log. False when there was nothing to report.
bool OfferErrorReport(const QString& message, TMemoryLogAppender& errors);

}  // namespace quillmar::ui

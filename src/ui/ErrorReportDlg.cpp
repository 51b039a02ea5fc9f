/*
 * Builds the text of an error report and shows it in a dialog whose copy button puts it on the
 * clipboard. HandleUnexpectedException logs the message, then shows the report with the errors
 * logged earlier, and a static flag keeps a second dialog from opening. OfferErrorReport shows the
 * report only when errors were logged. Both clear the error log after the dialog closes.
 */
#include "ui/ErrorReportDlg.h"

#include "ui_ErrorReportDlg.h"

#include "app/App.h"
#include "foundation/Logger.h"

#include <QApplication>
#include <QClipboard>
#include <QSysInfo>

namespace quillmar::ui {

QString ErrorReportText(const QString& message, const QString& systemInfo, const QString& errorLog)
{
    // Example: message "x" gives "Error: x", the version line and the system info; the section of
    // earlier errors appears only when the log holds more than blanks.
    QString report = QStringLiteral("Error: ") + message + QStringLiteral("\nQuillmar ") + QStringLiteral(QUILLMAR_VERSION)
                     + QLatin1Char('\n') + systemInfo;
    if (!errorLog.trimmed().isEmpty())
        report += QStringLiteral("\n\nErrors logged before:\n") + errorLog.trimmed();
    return report;
}

TErrorReportDlg::TErrorReportDlg(const QString& message, const QString& report, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TErrorReportDlg>())
{
    FUi->setupUi(this);
    FUi->lblMessage->setText(message);
    FUi->memReport->setPlainText(report);
    connect(FUi->btnCopy, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(FUi->memReport->toPlainText());
    });
    connect(FUi->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TErrorReportDlg::~TErrorReportDlg() = default;

void HandleUnexpectedException(const QString& message)
{
    // An error while the report shows is logged only; one dialog at a time.
    static bool reporting = false;
    // The message is logged before the reentry check, so a report that is not shown still leaves a
    // record.
    TLog::Global().Error(message);
    if (reporting)
        return;
    reporting = true;
    // Without an application object there is no error log, and the system info falls back to Qt's
    // product name.
    TMemoryLogAppender* errors = TApp::HasInstance() ? TApp::Instance().ErrorMemoryLog() : nullptr;
    const QString systemInfo = TApp::HasInstance() ? TApp::Instance().GetSystemInfo() : QSysInfo::prettyProductName();
    TErrorReportDlg dialog(message, ErrorReportText(message, systemInfo, errors ? errors->GetText() : QString()),
                           QApplication::activeWindow());
    dialog.exec();
    if (errors)
        errors->Clear();
    // Reset only after exec returns: an exception delivered by the dialog's own event loop
    // meanwhile is logged but opens no second dialog.
    reporting = false;
}

bool OfferErrorReport(const QString& message, TMemoryLogAppender& errors)
{
    const QString logged = errors.GetText();
    // The log text is read once and used both for the test and the report.
    if (logged.trimmed().isEmpty())
        return false;
    const QString systemInfo = TApp::HasInstance() ? TApp::Instance().GetSystemInfo() : QSysInfo::prettyProductName();
    TErrorReportDlg dialog(message, ErrorReportText(message, systemInfo, logged), QApplication::activeWindow());
    dialog.exec();
    errors.Clear();
    return true;
}

}  // namespace quillmar::ui

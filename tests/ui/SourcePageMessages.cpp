#include "SourcePageMessages.h"

#include "ui/ErrorReportDlg.h"

#include <QApplication>
#include <QMessageBox>

namespace quillmar::test {

TSourcePageMessages::TSourcePageMessages()
{
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            FTexts.append(box->text());
            box->done(QMessageBox::Ok);
        } else if (auto* report = dynamic_cast<ui::TErrorReportDlg*>(modal)) {
            // An error report is kept by its title and closed too, so the
            // test fails on it instead of waiting. Other windows (the
            // wizard's pages, a file dialog) are the test's to drive.
            FTexts.append(report->windowTitle());
            report->reject();
        }
    });
    FTimer.start();
}

QStringList TSourcePageMessages::Take()
{
    return std::exchange(FTexts, {});
}

}  // namespace quillmar::test

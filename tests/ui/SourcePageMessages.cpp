#include "SourcePageMessages.h"

#include <QApplication>
#include <QDialog>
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
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // Any other window (an error report) is kept by its title and
            // closed too, so the test fails on it instead of waiting.
            FTexts.append(dialog->windowTitle());
            dialog->reject();
        }
    });
    FTimer.start();
}

QStringList TSourcePageMessages::Take()
{
    return std::exchange(FTexts, {});
}

}  // namespace quillmar::test

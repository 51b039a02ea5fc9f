/*
 * Polls for a new modal window every 5 ms with a QTimer, which also fires inside the nested event
 * loop of a modal exec, so the callback runs while the call that opened the modal is still
 * blocked. WaitUntil pumps events until its condition holds or 60 seconds pass.
 */
#include "ui/ModalWatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>

namespace quillmar::test {

TModalWatcher::TModalWatcher(std::function<void(QWidget&)> act)
    : FAct(std::move(act)), FIgnored(QApplication::activeModalWidget())
{
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Check(); });
    FTimer.start();
}

void TModalWatcher::Check()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == FIgnored || FActed)
        return;
    // Marked as acted and stopped before calling the action, so a modal the action opens is never
    // handled a second time.
    FActed = true;
    FTimer.stop();
    FAct(*modal);
}

QString TakeMessageBoxText(QWidget& modal)
{
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box) {
        static_cast<QDialog&>(modal).reject();
        return QStringLiteral("<not a message box: %1>").arg(modal.objectName());
    }
    const QString text = box->text();
    box->done(QMessageBox::Ok);
    return text;
}

}  // namespace quillmar::test

namespace quillmar::test {

bool WaitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 60000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

}  // namespace quillmar::test

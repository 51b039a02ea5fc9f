#include "ui/OffThread.h"

#include "foundation/Exceptions.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <memory>

namespace quillmar::ui {

QString RunOffThread(const std::function<void()>& work)
{
    QString error;
    std::unique_ptr<QThread> worker(QThread::create([&work, &error] {
        try {
            work();
        } catch (const Exception& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    QApplication::restoreOverrideCursor();
    return error;
}

}  // namespace quillmar::ui

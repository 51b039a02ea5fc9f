#include "ui/OffThread.h"

#include "foundation/Exceptions.h"

#include <QApplication>
#include <QEventLoop>
#include <QSemaphore>
#include <QThreadPool>

namespace quillmar::ui {

QString RunOffThread(const std::function<void()>& work, TUserInput input, QThreadPool* thread)
{
    // Declared first: its end waits for the work it ran, after everything
    // below is gone.
    QThreadPool ownThread;
    QThreadPool& pool = thread ? *thread : ownThread;
    QString error;
    QEventLoop loop;
    QSemaphore ended;
    pool.start([&work, &error, &loop, &ended] {
        try {
            work();
        } catch (const std::exception& e) {
            error = ExceptionMessage(e);
        }
        // Queued: it quits the loop once the loop runs, and after what the
        // work posted to the window before it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        ended.release();
    });
    const bool held = input == TUserInput::Held;
    if (held)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    // The work's thread no longer uses this function's variables.
    ended.acquire();
    if (held)
        QApplication::restoreOverrideCursor();
    return error;
}

}  // namespace quillmar::ui

/*
 * Checks RunOffThread in both user-input modes: the work runs on a thread other than the caller's,
 * success returns an empty string and a thrown Exception returns its message. A second test hands
 * it a one-thread pool that is already busy. A timer on the calling thread frees the pool, and
 * that timer can fire only if the caller keeps handling events while it waits.
 */
#include "foundation/Exceptions.h"
#include "support/Utf8Text.h"
#include "ui/OffThread.h"

#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

TEST(OffThreadTest, WorkRunsOffTheWindowsThreadAndItsErrorComesBack)
{
    const struct {
        const char* name;
        TUserInput input;
    } cases[] = {
        {"input held", TUserInput::Held},
        {"input handled", TUserInput::Handled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QThread* ranOn = QThread::currentThread();
        EXPECT_EQ(RunOffThread([&] { ranOn = QThread::currentThread(); }, c.input), QString());
        EXPECT_NE(ranOn, QThread::currentThread());
        EXPECT_EQ(RunOffThread([] { throw Exception(S("disk full")); }, c.input), S("disk full"));
    }
}

TEST(OffThreadTest, WorkOnAGivenThreadWaitsBehindWhatWasStartedThereWhileTheWindowGoesOn)
{
    QThreadPool thread;
    thread.setMaxThreadCount(1);
    std::promise<void> release;
    thread.start([held = release.get_future().share()] { held.wait(); });
    // Atomic because the pool thread writes it while the timer on the calling thread reads it.
    std::atomic<bool> started = false;
    bool waitedWhileHeld = false;
    bool released = false;
    QTimer releaser;
    releaser.setInterval(5);
    // Fires only while the window's events are handled.
    QObject::connect(&releaser, &QTimer::timeout, [&] {
        releaser.stop();
        waitedWhileHeld = !started;
        release.set_value();
        released = true;
    });
    releaser.start();
    QThread* ranOn = nullptr;
    const QString error = RunOffThread(
        [&] {
            started = true;
            ranOn = QThread::currentThread();
        },
        TUserInput::Handled, &thread);
    // Frees the pool if the timer never fired, since the pool's destructor waits for its tasks to
    // end.
    if (!released)
        release.set_value();
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(waitedWhileHeld);
    EXPECT_TRUE(started);
    EXPECT_NE(ranOn, QThread::currentThread());
}

}  // namespace

/*
 * Checks application-wide behaviour under the running Qt event loop. An exception escaping an
 * event handler must be logged at error level to the Global logger and shown in an error dialog
 * with a report, and the loop must go on. Separately, every window must get the application's
 * icon.
 */
#include "foundation/Exceptions.h"
#include "foundation/LogAppender.h"
#include "foundation/Logger.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// One case: a label for failure messages, a callable that throws, and the text that the dialog and
// the log should carry.
struct EscapingError {
    const char* Name;
    std::function<void()> Throw;
    const char* Message;
};

}  // namespace

TEST(DesktopApplicationTest, AnExceptionThatEscapesAnEventHandlerIsLoggedAndReportedAndTheLoopGoesOn)
{
    const std::vector<EscapingError> errors = {
        {"program error", [] { throw Exception(S("Disk on fire")); }, "Disk on fire"},
        {"library error", [] { throw std::runtime_error("vector too long"); }, "vector too long"},
    };
    for (const EscapingError& error : errors) {
        // Stands for the exception file, which takes the errors of the Global logger.
        TMemoryLogAppender exceptionFile;
        // Error level, so the appender receives what the exception file would. It is removed after
        // each case because it lives only on this loop's stack.
        exceptionFile.SetLevel(TLogLevel::Error);
        TLog::Global().AddAppender(exceptionFile);

        QString shownMessage;
        QString report;
        test::TModalWatcher watcher([&](QWidget& dialog) {
            shownMessage = FindControl<QLabel>(dialog, S("lblMessage")).text();
            report = FindControl<QPlainTextEdit>(dialog, S("memReport")).toPlainText();
            FindControl<QPushButton>(dialog, S("btnClose")).click();
        });
        // A zero timer runs the throw from inside the event loop, which is where an escaping
        // exception has to be caught.
        QTimer::singleShot(0, error.Throw);
        ASSERT_TRUE(test::WaitUntil([&] { return watcher.Acted(); })) << error.Name;

        bool loopGoesOn = false;
        // A second zero timer firing shows that the loop kept dispatching after the exception.
        QTimer::singleShot(0, [&] { loopGoesOn = true; });
        EXPECT_TRUE(test::WaitUntil([&] { return loopGoesOn; })) << error.Name;
        TLog::Global().RemoveAppender(exceptionFile);

        EXPECT_EQ(shownMessage, S(error.Message));
        // The report opens with "Error: " and the message, then a line naming the program and its
        // version.
        EXPECT_TRUE(report.startsWith(S("Error: ") + S(error.Message) + S("\nQuillmar ") + S(QUILLMAR_VERSION)))
            << report.toStdString();
        EXPECT_TRUE(exceptionFile.GetText().contains(S(error.Message))) << error.Name;
    }
}

TEST(DesktopApplicationTest, EveryWindowGetsTheProgramsIcon)
{
    // Drawing the SVG needs Qt's SVG plugins; without them the icon is empty.
    const QPixmap drawn = QApplication::windowIcon().pixmap(48, 48);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(48, 48));
    QWidget window;
    // An equal cache key means the new window shares the application's icon.
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

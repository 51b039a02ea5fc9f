/*
 * Puts the program icon on the application and wraps event delivery so that an exception thrown by
 * any handler is reported through HandleUnexpectedException instead of leaving the event loop.
 */
#include "ui/DesktopApplication.h"

#include "foundation/Exceptions.h"
#include "ui/ErrorReportDlg.h"

namespace quillmar::ui {

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/icons/quillmar.svg"));
}

TDesktopApplication::TDesktopApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(ProgramIcon());
}

bool TDesktopApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        HandleUnexpectedException(e.Message());
    } catch (const std::exception& e) {
        HandleUnexpectedException(QString::fromUtf8(e.what()));
    }
    // After a report the event counts as not handled.
    return false;
}

}  // namespace quillmar::ui

/*
 * Registers a window runner with the application object. When it runs, it checks for a windowing
 * application, builds the main form on the conversion app's destination factory, passes on the
 * batch file creator and, when present, the session factory, and runs the event loop until the
 * window closes.
 */
#include "ui/DesktopRunner.h"

#include "app/App.h"
#include "app/DBConvertApp.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/MainForm.h"

#include <QApplication>

#include <cstdio>

namespace quillmar::ui {

namespace {

int RunDesktop(TApp& app)
{
    // A plain core application means no display was found at start; 1 is the exit code.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fputs("quillmar: there is no display to open the window on (neither DISPLAY, WAYLAND_DISPLAY nor "
                   "QT_QPA_PLATFORM is set). Give parameters for an unattended run; quillmar --help lists them.\n",
                   stderr);
        return 1;
    }
    QApplication::setApplicationDisplayName(QStringLiteral("Quillmar"));
    // app must be a TDBConvertApp: a dynamic_cast to a reference raises std::bad_cast otherwise.
    TDBObjectFactory* target = dynamic_cast<TDBConvertApp&>(app).TargetDbFactory();
    if (!target) {
        std::fputs("quillmar: this program has no destination database kind.\n", stderr);
        return 1;
    }
    TMainForm mainForm(*target);
    mainForm.SetBatchFileCreator(dynamic_cast<TDBConvertApp&>(app).LogonBatchFileCreator());
    // The session factory is passed only when it is the conversion kind; otherwise the form gets
    // none.
    if (auto* sessions = dynamic_cast<TConvertSessionObjectFactory*>(&dynamic_cast<TDBConvertApp&>(app).SessionObjectFactory()))
        mainForm.SetSessionObjectFactory(*sessions);
    mainForm.show();
    return QApplication::exec();
}

}  // namespace

void InstallDesktopRunner(TApp& app)
{
    app.SetWindowRunner(&RunDesktop);
}

}  // namespace quillmar::ui

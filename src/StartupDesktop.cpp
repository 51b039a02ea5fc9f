/*
 * Chooses the Qt application for the build with the desktop program: a windowing one only when
 * started without arguments and a display looks available, otherwise a plain one. Window mode goes
 * to the desktop runner.
 */
#include "Startup.h"

#include "ui/DesktopApplication.h"
#include "ui/DesktopRunner.h"


namespace quillmar {

namespace {

// Qt aborts when a windowing application finds no display, so look first.
bool HasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // On Unix other than macOS, any of these set to a non-empty value counts as a display; other
    // platforms always count as having one.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<QCoreApplication> CreateQtApplication(int& argc, char** argv)
{
    const bool windowMode = argc <= 1;
    if (windowMode && HasDisplay())
        return std::make_unique<ui::TDesktopApplication>(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

void InstallWindowRunner(TApp& app)
{
    ui::InstallDesktopRunner(app);
}

}  // namespace quillmar

#pragma once

#include <QApplication>
#include <QIcon>

namespace quillmar::ui {

// The windowing application. An exception that escapes an event handler
// would otherwise end the program with everything unsaved; here it is
// reported and the window goes on.
// The program's icon, from the resources.
QIcon ProgramIcon();

class TDesktopApplication : public QApplication {
public:
    // Sets the program's icon on every window.
    TDesktopApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quillmar::ui

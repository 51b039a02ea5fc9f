#pragma once

#include <QApplication>

namespace quillmar::ui {

// The windowing application. An exception that escapes an event handler
// would otherwise end the program with everything unsaved; here it is
// reported and the window goes on.
class TDesktopApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quillmar::ui

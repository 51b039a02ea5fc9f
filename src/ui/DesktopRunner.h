#pragma once

namespace quillmar {
class TApp;
}

namespace quillmar::ui {

// Makes the application object open the main window in window mode. The
// process must have made a QApplication when a display was there; without
// one the window mode says so on standard error and ends with 1.
void InstallDesktopRunner(TApp& app);

}  // namespace quillmar::ui

#pragma once

namespace quillmar {

// Whether the program runs with its main window. Lower layers ask it to
// behave differently in unattended runs (no questions, always download
// again); the application object sets it just before the window opens.
bool IsWindowModeRun();
void SetWindowModeRun(bool windowMode);

}  // namespace quillmar

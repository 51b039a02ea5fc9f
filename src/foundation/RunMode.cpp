/*
 * Holds the window-mode flag in one file-local variable, which stays false until SetWindowModeRun
 * is called.
 */
#include "foundation/RunMode.h"

namespace quillmar {

namespace {
bool windowModeRun = false;
}  // namespace

bool IsWindowModeRun()
{
    return windowModeRun;
}

void SetWindowModeRun(bool windowMode)
{
    windowModeRun = windowMode;
}

}  // namespace quillmar

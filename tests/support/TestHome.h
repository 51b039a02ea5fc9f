#pragma once

#include <QTemporaryDir>

namespace quillmar::test {

// Points HOME and the XDG folders at a throw-away folder (settings, the data
// folder and the crontab path derive from them; tests must never touch the
// user's real ones) and selects the offscreen window platform unless one is
// chosen. False when the folder cannot be made.
bool UseThrowAwayHome(const QTemporaryDir& home);

}  // namespace quillmar::test

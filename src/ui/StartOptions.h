#pragma once

#include <QString>

namespace quillmar::ui {

// Whether the start dialog shows when the main window has logged on: the
// registry value "NotShowLaunch" under Software\Karsett\Quillmar, "-1" for
// "do not show", "0" or missing for "show".
bool ShowStartDialogOnStart();
void SetNotShowOnStart(bool notShow);

// The registry lists of recent session files that the start dialog offers.
inline const QString RecentSessions1To1Key = QStringLiteral("Software\\Karsett\\Quillmar\\1To1SessionList");
inline const QString RecentSessionsNTo1Key = QStringLiteral("Software\\Karsett\\Quillmar\\NTo1SessionList");

}  // namespace quillmar::ui

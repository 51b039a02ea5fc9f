#pragma once

#include <QString>

namespace quillmar {

// The terminal an unattended run was started from, if any. Run-log lines
// are echoed there and a progress line is redrawn in place; when standard
// error is redirected or the run is scheduled, nothing is printed.
class TConsole {
public:
    TConsole() = delete;

    // Standard error is a terminal.
    static bool IsTerminal();
    // Prints one line, keeping the progress line below it.
    static void PrintLine(const QString& line);
    // Replaces the progress line.
    static void ShowProgress(const QString& text);
    // Leaves the progress line as it stands and moves below it.
    static void EndProgress();
};

}  // namespace quillmar

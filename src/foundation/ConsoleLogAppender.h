#pragma once

#include "foundation/LogAppender.h"

namespace quillmar {

// Echoes log lines, time-stamped like the run log, on the terminal.
class TConsoleLogAppender : public TLogAppender {
public:
    void Append(const QString& line) override;
};

}  // namespace quillmar

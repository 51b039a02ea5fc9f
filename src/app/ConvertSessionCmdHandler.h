#pragma once

#include "engine/RunOutcome.h"

#include <QString>

namespace quillmar {

class TSessionObjectFactory;

// Runs one session file unattended, its progress and totals going to the
// run log.
class TConvertSessionCmdHandler {
public:
    explicit TConvertSessionCmdHandler(TSessionObjectFactory& factory) : FFactory(factory) {}

    // Failures to load the session leave as exceptions; failures of the
    // conversion are reported in the log and in the outcome.
    TRunOutcome Run(const QString& sessionPath, const QString& logFile);

private:
    TSessionObjectFactory& FFactory;
};

}  // namespace quillmar

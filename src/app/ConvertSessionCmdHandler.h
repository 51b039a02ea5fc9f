#pragma once

#include "engine/RunOutcome.h"

#include <QString>

#include <memory>

namespace quillmar {

class TConvertSession;
class TDBObjectFactory;
class TSessionObjectFactory;

// Runs one session file unattended, its progress and totals going to the
// run log.
class TConvertSessionCmdHandler {
public:
    explicit TConvertSessionCmdHandler(TSessionObjectFactory& factory) : FFactory(factory) {}

    // Failures to load the session leave as exceptions; failures of the
    // conversion are reported in the log and in the outcome.
    TRunOutcome Run(const QString& sessionPath, const QString& logFile);

    // With a database, a destination table that does not exist is created
    // there from the source's sample before the run; not owned.
    void SetTableCreation(TDBObjectFactory* destination) { FCreateTablesIn = destination; }

private:
    std::unique_ptr<TConvertSession> LoadCreatingTable(const QString& sessionPath);

    TSessionObjectFactory& FFactory;
    TDBObjectFactory* FCreateTablesIn = nullptr;
};

}  // namespace quillmar

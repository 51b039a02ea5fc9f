#pragma once

#include "session/DataConvertModel.h"

namespace quillmar {

// The error allowance and the log file of window-mode runs.
class TConvertMiscOptions : public TDataConvertModel {
public:
    static constexpr int DefaultErrorsToAllow = 50;  // when a session file lacks the key

    int ErrorsToAllow = 0;  // 0: no limit; a new session starts with 0
    QString LogFile;

    // The data folder + the current date as yyyymmdd + ".log", proposed
    // for a new session in window mode.
    static QString ProposedLogFile();

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
};

}  // namespace quillmar

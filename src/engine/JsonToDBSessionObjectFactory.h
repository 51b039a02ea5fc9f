#pragma once

#include "engine/ConvertSessionExecutor.h"
#include "engine/Outputer.h"
#include "session/ConvertSessionObjectFactory.h"

namespace quillmar {

// The session objects of this program: JSON files and folders into tables.
class TJsonToDBSessionObjectFactory : public TConvertSessionObjectFactory {
public:
    static std::unique_ptr<TJsonToDBSessionObjectFactory> Create();

    // A new executor; the path is not used.
    std::unique_ptr<TConvertSessionExecutor> CreateExecutor(const QString& path) override;
    // A new log outputer writing to the log file.
    std::unique_ptr<TLogConvertOutputer> CreateOutputer(const QString& path, const QString& logFile) override;

protected:
    TJsonToDBSessionObjectFactory() = default;

    void RegisterSessionExtensions() override;
    void RegisterSessionFileSettings() override;
    void RegisterClasses() override;
};

}  // namespace quillmar

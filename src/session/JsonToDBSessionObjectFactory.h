#pragma once

#include "session/ConvertSessionObjectFactory.h"

namespace quillmar {

// The session objects of this program: JSON files and folders into tables.
class TJsonToDBSessionObjectFactory : public TConvertSessionObjectFactory {
public:
    static std::unique_ptr<TJsonToDBSessionObjectFactory> Create();

protected:
    TJsonToDBSessionObjectFactory() = default;

    void RegisterSessionExtensions() override;
    void RegisterSessionFileSettings() override;
    void RegisterClasses() override;
};

}  // namespace quillmar

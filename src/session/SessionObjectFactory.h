#pragma once

#include <QString>

#include <memory>

namespace quillmar {

class TConvertSession;

// What the unattended runner needs of the session object factory: which
// files are sessions, and loading one.
class TSessionObjectFactory {
public:
    virtual ~TSessionObjectFactory() = default;

    // The extension, dot included, is a registered session extension
    // (letter case counts).
    virtual bool IsValidSessionFile(const QString& path) const = 0;
    virtual std::unique_ptr<TConvertSession> LoadSession(const QString& path) = 0;
};

}  // namespace quillmar

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace quillmar {

class TConvertSession;
class TConvertSessionExecutor;
class TLogConvertOutputer;

// What the unattended runner needs of the session object factory: which
// files are sessions, and the session, executor and run outputer of one run.
class TSessionObjectFactory {
public:
    virtual ~TSessionObjectFactory() = default;

    // The extension, dot included, is a registered session extension
    // (letter case counts).
    virtual bool IsValidSessionFile(const QString& path) const = 0;
    virtual std::unique_ptr<TConvertSession> LoadSession(const QString& path) = 0;
    virtual std::unique_ptr<TConvertSessionExecutor> CreateExecutor(const QString& path) = 0;
    virtual std::unique_ptr<TLogConvertOutputer> CreateOutputer(const QString& path, const QString& logFile) = 0;
    // The data files the session would read, found from its keys without
    // loading it (no download, no database).
    virtual QStringList SourceFilesOf(const QString& path) = 0;
};

}  // namespace quillmar

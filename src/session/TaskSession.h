#pragma once

#include "foundation/UserRegistry.h"

#include <QString>

#include <memory>

namespace quillmar {

// How the session files of one convert type are named and stored.
struct TSessionFileSetting {
    QString MruListName;  // the recent-files list of the registry
    QString DefaultExt;   // without dot
    QString SectionName;  // the INI section holding the session's keys
    QString FileFilter;   // for the open and save dialogs
};

// The section of a session file that holds the session's keys: the
// setting's, else "Convert".
QString SessionSectionName(const TSessionFileSetting& setting);

// The base of sessions: a file it was loaded from or saved to, and the
// recent-files list of its kind.
class TTaskSession {
public:
    explicit TTaskSession(const TSessionFileSetting& setting);
    virtual ~TTaskSession() = default;

    TTaskSession(const TTaskSession&) = delete;
    TTaskSession& operator=(const TTaskSession&) = delete;

    // Keeps a ".bak" copy of an existing file, then saves.
    virtual void SaveAs(const QString& fileName);
    virtual void Open(const QString& fileName);
    virtual bool Equals(const TTaskSession& other) const = 0;
    virtual void Save(const QString& fileName) const = 0;
    virtual bool IsBlank() const = 0;
    virtual std::unique_ptr<TTaskSession> CreateBlank() const = 0;
    virtual QString Describe() const = 0;

    // True for a session never saved, or one that differs from its file.
    bool IsModified() const;
    QString DisplayName() const;

    const QString& FileName() const { return FFileName; }
    const QString& FileFilter() const { return FSetting.FileFilter; }
    const QString& DefaultExt() const { return FSetting.DefaultExt; }
    // The section the options are stored in; "Convert" when none is set.
    QString SectionName() const;
    TMruList& MruList() { return FMruList; }

protected:
    // Reads the options from the file; Open adds the bookkeeping.
    virtual void Load(const QString& fileName) = 0;

private:
    TSessionFileSetting FSetting;
    TMruList FMruList;
    QString FFileName;
};

}  // namespace quillmar

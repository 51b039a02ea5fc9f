/*
 * Ties a session to its file. Opening and saving record the file name and add it to the
 * recently-used list named from the setting. Saving over an existing file first keeps a ".bak"
 * copy of it. A session counts as modified when a blank session loaded from its file is not Equal
 * to it.
 */
#include "session/TaskSession.h"

#include <QFile>

namespace quillmar {

TTaskSession::TTaskSession(const TSessionFileSetting& setting)
    : FSetting(setting), FMruList(registry_keys::Quillmar + QLatin1Char('\\') + setting.MruListName)
{
}

QString SessionSectionName(const TSessionFileSetting& setting)
{
    return setting.SectionName.isEmpty() ? QStringLiteral("Convert") : setting.SectionName;
}

QString TTaskSession::SectionName() const
{
    return SessionSectionName(FSetting);
}

void TTaskSession::SaveAs(const QString& fileName)
{
    FFileName = fileName;
    if (QFile::exists(fileName)) {
        // The backup is a courtesy: failing to make it must not stop the save.
        const QString backup = fileName + QStringLiteral(".bak");
        // QFile::copy does not overwrite an existing file, so the old backup is removed first. A
        // failure of either step is ignored.
        QFile::remove(backup);
        QFile::copy(fileName, backup);
    }
    FMruList.Add(fileName);
    Save(fileName);
}

void TTaskSession::Open(const QString& fileName)
{
    FFileName = fileName;
    FMruList.Add(fileName);
    Load(fileName);
}

bool TTaskSession::IsModified() const
{
    // A session that has never been saved has no file to compare with, so it counts as modified.
    if (FFileName.isEmpty())
        return true;
    // Loading the saved file into a fresh session lets each model's Equals decide. Differences
    // that Equals ignores, such as the letter case of LoadRowsType, therefore do not count as
    // changes.
    const std::unique_ptr<TTaskSession> saved = CreateBlank();
    saved->Load(FFileName);
    return !saved->Equals(*this);
}

QString TTaskSession::DisplayName() const
{
    return FFileName.isEmpty() ? Describe() : FFileName;
}

}  // namespace quillmar

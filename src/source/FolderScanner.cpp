#include "source/FolderScanner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace quillmar {

namespace {

// Windows lists a folder in the order of its upper-cased names; comparing
// the same way keeps imports in that order everywhere. Names that differ
// only in letter case (possible elsewhere) are ordered by their exact text.
bool NameBefore(const QString& a, const QString& b)
{
    const int folded = QString::compare(a.toUpper(), b.toUpper(), Qt::CaseSensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList SortedEntries(const QString& folder, const QStringList& nameFilters, QDir::Filters filters)
{
    // No sorting by QDir: its order depends on flags and locale.
    QStringList names = QDir(folder).entryList(nameFilters, filters | QDir::Hidden | QDir::System, QDir::Unsorted);
    std::sort(names.begin(), names.end(), NameBefore);
    return names;
}

QString WithSeparator(const QString& folder)
{
    return folder.isEmpty() || IsPathSeparator(folder.back()) ? folder : folder + QDir::separator();
}

}  // namespace

bool IsPathSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == u'/' || c == u'\\';
#else
    return c == u'/';
#endif
}

QString ExtractFileExt(const QString& name)
{
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (name[i] == u'.')
            return name.mid(i);
        if (IsPathSeparator(name[i]))
            break;
    }
    return {};
}

void TFolderScanner::Reset()
{
    FFiles.clear();
    FFirstFile.clear();
    FScannedFolders.clear();
}

void TFolderScanner::Scan()
{
    ScanFolder(WithSeparator(Folder));
}

void TFolderScanner::ScanFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || FScannedFolders.contains(canonical))
        return;
    FScannedFolders.insert(canonical);

    AddMatchingFiles(folder);
    if (!Recursive)
        return;
    const QString skipped = SkippedFolder.isEmpty() ? QString() : QFileInfo(SkippedFolder).canonicalFilePath();
    for (const QString& name : SortedEntries(folder, {}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString subfolder = folder + name + QDir::separator();
        if (skipped.isEmpty() || QFileInfo(subfolder).canonicalFilePath() != skipped)
            ScanFolder(subfolder);
    }
}

void TFolderScanner::AddMatchingFiles(const QString& folder)
{
    // Masks match as a shell's do, without regard to letter case; "*.*"
    // takes every file, with or without a dot. Names with a leading dot are
    // hidden files (uploads in progress are often named so) and never taken.
    const QString listMask = (Mask == QLatin1String("*.*")) ? QStringLiteral("*") : Mask;
    for (const QString& name : SortedEntries(folder, {listMask}, QDir::Files)) {
        if (name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("DS_Store")) || !KeepsExtension(name))
            continue;
        const QString path = folder + name;
        FFiles.append(path);
        if (FFirstFile.isEmpty() && QFileInfo(path).size() != 0)
            FFirstFile = path;
    }
}

// A mask that spells its extension out ("*.json") wants that extension
// exactly, letter case included; a wildcard in the extension, or a mask
// without one ("*", "a*"), leaves the choice to the pattern alone.
bool TFolderScanner::KeepsExtension(const QString& fileName) const
{
    const QString maskExt = ExtractFileExt(Mask);
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    if (maskExt.isEmpty() || maskExt.contains(wildcard))
        return true;
    return ExtractFileExt(fileName) == maskExt;
}

}  // namespace quillmar

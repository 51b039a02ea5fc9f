#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace quillmar {

// Finds the files of a folder that match one file mask, optionally in its
// subfolders too. A folder's own files come before those of its
// subfolders, depth first; within a folder names are taken in sorted order
// so every platform imports the same files in the same order.
class TFolderScanner {
public:
    // The folder, ending with a path separator.
    QString Folder;
    // One mask such as "*.*" or "*.json".
    QString Mask = QStringLiteral("*.*");
    bool Recursive = false;
    // A subfolder never scanned, when given (where scanned files are moved).
    QString SkippedFolder;

    // Empties the results.
    void Reset();
    void Scan();

    // Full paths, in the order found.
    const QStringList& Files() const { return FFiles; }
    int FileCount() const { return static_cast<int>(FFiles.size()); }
    // The first file found that is not empty; empty when there is none.
    const QString& FirstFile() const { return FFirstFile; }

private:
    void ScanFolder(const QString& folder);
    void AddMatchingFiles(const QString& folder);
    bool KeepsExtension(const QString& fileName) const;

    QStringList FFiles;
    QString FFirstFile;
    // Folders already scanned, by canonical path: a link back to a parent
    // folder must not make the scan endless.
    QSet<QString> FScannedFolders;
};

// The extension of the last path segment, dot included ("a.b.json" ->
// ".json"); empty when it has none.
QString ExtractFileExt(const QString& name);

// True for "/" and, on Windows, also "\".
bool IsPathSeparator(QChar c);

}  // namespace quillmar

#pragma once

#include "session/SourceSetChoiceOptions.h"
#include "source/FolderScanner.h"

namespace quillmar {

// The items of a folder source: every file of DataFolder (and, when
// Recursive, of its subfolders) that matches Filter. Items are named by
// their path relative to the data folder.
class TFolderChoiceOptions : public TSourceSetChoiceOptions {
public:
    QString DataFolder;
    QString Filter = QStringLiteral("*.*");
    bool Recursive = false;
    // Handed to each file's source options; chosen in the window, not
    // stored in the session file.
    bool FileNameAsColumn = false;
    bool WithoutExt = false;
    // Where converted files go after a run, when MoveFiles is set.
    bool MoveFiles = false;
    QString MoveToFolder;

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    // Ends with AfterLoad: the folder is scanned.
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    // The folder, filter and recursion; the move settings do not count.
    bool Equals(const TDataConvertModel& other) const override;
    // Scans the folder again, never the move folder, and rebuilds the item
    // names.
    void AfterLoad() override;

    QString ItemName(const QString& path) const override;
    QString ItemPath(const QString& name) const override;
    QString FirstItem() const override { return FScanner.FirstFile(); }
    int ItemCount() const override { return FScanner.FileCount(); }
    void SelectItem(TSourceOptions& itemOptions, int index) override;
    int IndexOfItem(const QString& name) const override;
    QStringList ItemNames() const override { return FItemNames; }
    QString Location() const override { return DataFolder; }
    void CheckLocation() const override;
    // The item name without its extension, folders joined by "\" as the
    // destination side expects of a table name on every platform.
    QString ItemTableName(const QString& path) const override;
    // Moves each converted file into MoveToFolder when MoveFiles is set,
    // never over a file already there; answers each move that failed.
    QStringList AfterConvert(const QStringList& paths) override;

    const TFolderScanner& Scanner() const { return FScanner; }

private:
    TFolderScanner FScanner;
    QStringList FItemNames;
};

}  // namespace quillmar

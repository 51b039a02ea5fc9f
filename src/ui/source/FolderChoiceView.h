#pragma once

#include "ui/wizard/DataConvertView.h"

#include <optional>

namespace quillmar::ui {

class TFolderChoiceUIPackage;

// What a folder scan found.
struct TFolderScanResult {
    int FileCount = 0;
    QString FirstFile;
};

// The folder page: the folder, the file filter and recursion, how many
// files match (after "Preview"), and what happens to the files.
class TFolderChoiceView : public TDataConvertView {
public:
    static constexpr int HintMilliseconds = 5000;

    explicit TFolderChoiceView(TFolderChoiceUIPackage& package);

    bool CheckInput() override;

    QString Folder() const;
    // An empty folder is refused with a message.
    void SetFolder(const QString& folder);
    QString Filter() const;
    void SetFilter(const QString& filter);
    // Scans and shows the count and the first file; a change when files
    // were found, else a message naming the filter.
    void Preview();
    const std::optional<TFolderScanResult>& LastScan() const { return FLastScan; }
    void ShowCounts(int fileCount, const QString& firstFile);
    static QString HintText() { return QStringLiteral("Click \"Preview\" button to see the chanage"); }

private:
    void FolderSettingsChanged();
    void ShowHint(bool shown);
    void ShowEnabledStates();

    TFolderChoiceUIPackage& FPackage;
    std::optional<TFolderScanResult> FLastScan;
};

// Scans the folder for the files that match the filter.
TFolderScanResult ScanFolder(const QString& folder, const QString& filter, bool recursive);

}  // namespace quillmar::ui

#pragma once

#include "ui/LogonBatchFileCreateDlg.h"

#include <memory>

namespace quillmar {
class TLogonBatchFileCreator;
}

namespace quillmar::ui {

// The window half of the batch file creator.

// A batch file dialog over the creator's connections, with the key word and
// session label of its override.
std::unique_ptr<TLogonBatchFileCreateDlg> NewDialog(const TLogonBatchFileCreator& creator, QWidget* parent);
// The dialog with empty file names; true when a launcher was made.
bool CreateBatchFile(const TLogonBatchFileCreator& creator, QWidget* parent);
// The dialog with the names proposed from a saved session file.
bool CreateBatchFileFor(const TLogonBatchFileCreator& creator, const QString& sessionFile, QWidget* parent);

}  // namespace quillmar::ui

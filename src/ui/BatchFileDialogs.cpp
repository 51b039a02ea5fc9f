/*
 * Builds the batch file dialog from a creator's options and session label, optionally fills its
 * names from a session file, shows it and returns ShowDialog's result.
 */
#include "ui/BatchFileDialogs.h"

#include "tasks/BatchFileCreator.h"

namespace quillmar::ui {

std::unique_ptr<TLogonBatchFileCreateDlg> NewDialog(const TLogonBatchFileCreator& creator, QWidget* parent)
{
    return std::make_unique<TLogonBatchFileCreateDlg>(creator.NewOptions(), creator.SessionFileLabel(), parent);
}

bool CreateBatchFile(const TLogonBatchFileCreator& creator, QWidget* parent)
{
    return NewDialog(creator, parent)->ShowDialog();
}

bool CreateBatchFileFor(const TLogonBatchFileCreator& creator, const QString& sessionFile, QWidget* parent)
{
    const auto dialog = NewDialog(creator, parent);
    // Called before ShowDialog so the proposed names are in place when the dialog opens; the
    // dialog is destroyed when it leaves scope.
    dialog->SetSessionFile(sessionFile);
    return dialog->ShowDialog();
}

}  // namespace quillmar::ui

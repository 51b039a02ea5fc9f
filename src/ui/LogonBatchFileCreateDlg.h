#pragma once

#include "tasks/BatchOptions.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TLogonBatchFileCreateDlg;
}

class QLineEdit;

namespace quillmar::ui {

// The batch file dialog: the connections the launcher's run logs on with
// (password masked), the session, log and launcher files, and "OK",
// "Cancel" and "Create && Schedule Task".
class TLogonBatchFileCreateDlg : public QDialog {
public:
    // sessionFileLabel: "Session File", or "Task File" under the "task"
    // key word.
    TLogonBatchFileCreateDlg(std::unique_ptr<TLogonBatchOptions> options, const QString& sessionFileLabel,
                             QWidget* parent = nullptr);
    ~TLogonBatchFileCreateDlg() override;

    // The session file, and the log and launcher files proposed beside it.
    void SetSessionFile(const QString& fileName);
    // Fills the connection panels and shows the dialog modally; true when
    // a launcher was made.
    bool ShowDialog();
    void FillInfoPanels();
    bool Result() const { return FResult; }
    const TLogonBatchOptions& Options() const { return *FOptions; }

private:
    // The edits into the options, the check, and the launcher written; a
    // failure is shown and the dialog stays.
    bool Apply();
    void Confirm();
    void CreateAndSchedule();
    void Browse(QLineEdit& edit, const QString& filter, const QString& defaultExt);

    std::unique_ptr<Ui::TLogonBatchFileCreateDlg> FUi;
    std::unique_ptr<TLogonBatchOptions> FOptions;
    bool FResult = false;
};

}  // namespace quillmar::ui

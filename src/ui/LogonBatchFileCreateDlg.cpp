/*
 * The dialog that writes a launcher script for a session. It owns the TLogonBatchOptions it was
 * given. SetSessionFile proposes the log and launcher names into the options and the edits, and
 * ShowDialog fills the connection panels, then runs the dialog modally. Both OK and "Create &&
 * Schedule" go through Apply, which copies the edits back into the options, checks them and writes
 * the file. FResult becomes true only after a successful Apply, and ShowDialog returns it.
 */
#include "ui/LogonBatchFileCreateDlg.h"

#include "ui_LogonBatchFileCreateDlg.h"

#include "foundation/Exceptions.h"
#include "tasks/BatchFileCreator.h"
#include "ui/TaskListForm.h"
#include "ui/TaskServices.h"

#include <QFileDialog>
#include <QMessageBox>

namespace quillmar::ui {

namespace {

QString LauncherFilter(TLauncherKind kind)
{
    // Any kind other than Bat gets the shell script filter.
    return kind == TLauncherKind::Bat ? QStringLiteral("Batch files (*.bat)") : QStringLiteral("Shell scripts (*.sh)");
}

}  // namespace

TLogonBatchFileCreateDlg::TLogonBatchFileCreateDlg(std::unique_ptr<TLogonBatchOptions> options,
                                                   const QString& sessionFileLabel, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TLogonBatchFileCreateDlg>()), FOptions(std::move(options))
{
    FUi->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    FUi->lblSessionFile->setText(sessionFileLabel);
    connect(FUi->btnOK, &QPushButton::clicked, this, &TLogonBatchFileCreateDlg::Confirm);
    connect(FUi->btnCreateAndSchedule, &QPushButton::clicked, this, &TLogonBatchFileCreateDlg::CreateAndSchedule);
    // Cancel clears FResult explicitly, so a dialog shown a second time does not report an earlier
    // success.
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] {
        FResult = false;
        reject();
    });
    connect(FUi->btnBrowseSessionFile, &QToolButton::clicked, this, [this] {
        Browse(*FUi->edtSessionFile, QStringLiteral("Session files (*.jif *.jin)"), QStringLiteral("jif"));
    });
    connect(FUi->btnBrowseLogFile, &QToolButton::clicked, this,
            [this] { Browse(*FUi->edtLogFile, QStringLiteral("Log files (*.log)"), QStringLiteral("log")); });
    connect(FUi->btnBrowseBatchFile, &QToolButton::clicked, this, [this] {
        // The launcher kind is read when the button is clicked, so the filter and suffix follow
        // the options as they are at that moment.
        Browse(*FUi->edtBatchFile, LauncherFilter(FOptions->LauncherKind), LauncherExtension(FOptions->LauncherKind));
    });
}

TLogonBatchFileCreateDlg::~TLogonBatchFileCreateDlg() = default;

void TLogonBatchFileCreateDlg::SetSessionFile(const QString& fileName)
{
    // ProposeBatchFiles fills the options first; the edits then show whatever it set, including
    // the session file itself.
    ProposeBatchFiles(*FOptions, fileName);
    FUi->edtSessionFile->setText(FOptions->SessionFile);
    FUi->edtLogFile->setText(FOptions->LogFile);
    FUi->edtBatchFile->setText(FOptions->BatchFile);
}

void TLogonBatchFileCreateDlg::FillInfoPanels()
{
    const QString sourceType = SourceDBTypeText(FOptions->SourceDB);
    // An empty type text leaves the label's text as it was.
    if (!sourceType.isEmpty())
        FUi->lblSourceDBType->setText(sourceType);
    const QString targetType = TargetDBTypeText(FOptions->TargetDB);
    if (!targetType.isEmpty())
        FUi->lblDestDBType->setText(targetType);
    FUi->lblSourceDBOptionString->setText(DBOptionText(FOptions->SourceDB));
    FUi->lblDestDBOptionString->setText(DBOptionText(FOptions->TargetDB));
    // This program reads from files only; an empty source panel would just
    // puzzle.
    FUi->grpSourceDB->setVisible(FOptions->SourceDB != nullptr);
}

bool TLogonBatchFileCreateDlg::ShowDialog()
{
    // Must come before exec, because the panels are read only from the options.
    FillInfoPanels();
    exec();
    return FResult;
}

bool TLogonBatchFileCreateDlg::Apply()
{
    // The edits are copied in before Check, so the check and CreateFile see what the user typed
    // rather than the proposals.
    FOptions->SessionFile = FUi->edtSessionFile->text();
    FOptions->LogFile = FUi->edtLogFile->text();
    FOptions->BatchFile = FUi->edtBatchFile->text();
    if (!FOptions->Check()) {
        QMessageBox::warning(this, windowTitle(), FOptions->ErrorMessage);
        return false;
    }
    // Only Exception is caught here; the dialog stays open so the user can correct the paths.
    try {
        FOptions->CreateFile();
    } catch (const Exception& e) {
        QMessageBox::critical(this, windowTitle(), e.Message());
        return false;
    }
    return true;
}

void TLogonBatchFileCreateDlg::Confirm()
{
    if (!Apply())
        return;
    QMessageBox::information(this, windowTitle(), QStringLiteral("File ") + FOptions->BatchFile + QStringLiteral(" Created."));
    // Set before the launcher is opened and the dialog accepted, so Result is true even if opening
    // the launcher fails.
    FResult = true;
    OpenLauncher(FOptions->BatchFile);
    accept();
}

void TLogonBatchFileCreateDlg::CreateAndSchedule()
{
    if (!Apply())
        return;
    // A modal task list pre-filled with a new task for the written launcher; whatever the user
    // does there, the launcher already exists, so FResult is set afterwards anyway.
    TTaskListForm taskList(NewTaskScheduler(), this);
    taskList.NewTaskFor(FOptions->BatchFile);
    taskList.exec();
    FResult = true;
    accept();
}

void TLogonBatchFileCreateDlg::Browse(QLineEdit& edit, const QString& filter, const QString& defaultExt)
{
    QFileDialog dialog(this, windowTitle(), edit.text(), filter + QStringLiteral(";;All Files (*)"));
    // Save mode lets the user name a file that does not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Appended only when the typed name has no suffix: "run" becomes "run.bat" for a Bat launcher.
    dialog.setDefaultSuffix(defaultExt);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit.setText(dialog.selectedFiles().first());
}

}  // namespace quillmar::ui

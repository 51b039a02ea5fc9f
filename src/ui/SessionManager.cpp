/*
 * Drives the save prompts for a task session. AskToSave asks only when there is something to lose.
 * SaveWithDialog runs TSessionSaveDlg, saves to the checked name, and can follow with the batch
 * file dialog.
 */
#include "ui/SessionManager.h"

#include "foundation/Exceptions.h"
#include "session/TaskSession.h"
#include "ui/BatchFileDialogs.h"
#include "ui/SessionSaveDlg.h"

#include <QFileInfo>
#include <QMessageBox>

namespace quillmar::ui {

namespace {

QString SessionName(const TTaskSession& session)
{
    return session.FileName().isEmpty() ? session.Describe() : session.FileName();
}

}  // namespace

bool TSessionManager::AskToSave(const TTaskSession& session, QWidget* parent) const
{
    if (session.IsBlank() || !session.IsModified())
        return false;
    return QMessageBox::question(parent, QStringLiteral("Quillmar"),
                                 QStringLiteral("Save changed session now?\n") + SessionName(session),
                                 QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

bool TSessionManager::SaveWithDialog(TTaskSession& session, QWidget* parent) const
{
    QString name = SessionName(session);
    // Line breaks in a description become two spaces, so the title stays on one line.
    name.replace(QStringLiteral("\r\n"), QStringLiteral("  ")).replace(QLatin1Char('\n'), QStringLiteral("  "));
    TSessionSaveDlg dialog(QStringLiteral("Save Session (") + name + QLatin1Char(')'), session.FileName(),
                           session.FileFilter(), session.DefaultExt(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return QFileInfo::exists(session.FileName());
    try {
        session.SaveAs(dialog.FileName());
    } catch (const Exception& e) {
        // A failed save shows its message and returns false; no batch file is offered.
        QMessageBox::critical(parent, QStringLiteral("Quillmar"), e.Message());
        return false;
    }
    const bool exists = QFileInfo::exists(dialog.FileName());
    if (exists && dialog.MakeBatchFile())
        CreateBatchFileFor(FBatchFileCreator, dialog.FileName(), parent);
    return exists;
}

}  // namespace quillmar::ui

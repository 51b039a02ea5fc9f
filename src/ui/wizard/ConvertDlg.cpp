/*
 * The wizard's run page, for one file (TOutputDlg) or many (TOutputAllDlg): it wires its own
 * buttons to callbacks the owner assigns and keeps three flags, for running, stopping and closing
 * once idle. The owner calls SetRunning before a run and SetIdle after it; a close asked for in
 * between becomes a stop request, and SetIdle carries out the close once the run has ended.
 */
#include "ui/wizard/ConvertDlg.h"

#include "ui/FindControl.h"
#include "ui_OutputDlg.h"

#include <QFrame>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillmar::ui {

TConvertDlg::TConvertDlg(QWidget* parent) : TWizardDlg(NewPageForm<Ui::TOutputDlg>(), parent)
{
    // The run page has its own buttons instead of Next and Cancel.
    FindControl<QPushButton>(*this, QStringLiteral("btnNext")).setVisible(false);
    FindControl<QPushButton>(*this, QStringLiteral("btnCancel")).setVisible(false);
    connect(&FindControl<QPushButton>(*this, QStringLiteral("btnStop")), &QPushButton::clicked, this,
            [this] { Stop(); });
    connect(&FindControl<QPushButton>(*this, QStringLiteral("btnClose")), &QPushButton::clicked, this,
            [this] { CloseIfAllowed(); });
    connect(&FindControl<QPushButton>(*this, QStringLiteral("btnSaveSession")), &QPushButton::clicked, this, [this] {
        if (OnSaveSession)
            OnSaveSession();
    });
    connect(&FindControl<QPushButton>(*this, QStringLiteral("btnView")), &QPushButton::clicked, this, [this] {
        if (OnView)
            OnView();
    });
}

void TConvertDlg::SetRunning()
{
    FRunning = true;
    FStopping = false;
    EnableIdleButtons(false);
}

void TConvertDlg::SetIdle()
{
    FRunning = false;
    EnableIdleButtons(true);
    // The flag is cleared first, so a later SetIdle does not close again; with FRunning now false,
    // CloseIfAllowed asks OnCloseQuery as usual.
    if (FCloseWhenIdle) {
        FCloseWhenIdle = false;
        CloseIfAllowed();
    }
}

// Cases: when idle the page closes at once. While running, the first close asks; on Yes the run
// stops and the close waits for SetIdle. After Stop was pressed, a close skips the question and
// only sets the wait.
void TConvertDlg::reject()
{
    if (!FRunning) {
        TWizardDlg::reject();
        return;
    }
    // A close is already waiting, so the question is not shown again.
    if (FCloseWhenIdle)
        return;
    if (!FStopping
        && QMessageBox::question(this, windowTitle(),
                                 QStringLiteral("The import is still running. Stop it and close the wizard?"),
                                 QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    if (!FStopping)
        Stop();
    FCloseWhenIdle = true;
}

void TConvertDlg::EnableIdleButtons(bool idle)
{
    for (const char* name : {"btnBack", "btnClose", "btnSaveSession", "btnView"})
        FindControl<QPushButton>(*this, QLatin1String(name)).setEnabled(idle);
    FindControl<QPushButton>(*this, QStringLiteral("btnStop")).setEnabled(!idle);
}

void TConvertDlg::Stop()
{
    FStopping = true;
    if (OnStop)
        OnStop();
    FindControl<QPlainTextEdit>(*this, QStringLiteral("memOutput")).appendPlainText(QStringLiteral("Stopped"));
    // Close is enabled again during the stop; its click goes through reject, which then waits for
    // the run to end.
    FindControl<QPushButton>(*this, QStringLiteral("btnClose")).setEnabled(true);
}

void TConvertDlg::CloseIfAllowed()
{
    // During the run the session is the run's: the save question waits.
    if (FRunning) {
        reject();
        return;
    }
    if (!OnCloseQuery || OnCloseQuery())
        reject();
}

TOutputDlg::TOutputDlg(QWidget* parent) : TConvertDlg(parent)
{
    // The one-file page removes the batch panel from the form it shares with the many-file page.
    delete &FindControl<QFrame>(*this, QStringLiteral("pnlBatch"));
}

TOutputAllDlg::TOutputAllDlg(QWidget* parent) : TConvertDlg(parent)
{
    setObjectName(QStringLiteral("TOutputAllDlg"));
}

}  // namespace quillmar::ui

#include "ui/wizard/ConvertDlg.h"

#include "ui/FindControl.h"
#include "ui_OutputDlg.h"

#include <QFrame>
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
    EnableIdleButtons(false);
}

void TConvertDlg::SetIdle()
{
    EnableIdleButtons(true);
}

void TConvertDlg::EnableIdleButtons(bool idle)
{
    for (const char* name : {"btnBack", "btnClose", "btnSaveSession", "btnView"})
        FindControl<QPushButton>(*this, QLatin1String(name)).setEnabled(idle);
    FindControl<QPushButton>(*this, QStringLiteral("btnStop")).setEnabled(!idle);
}

void TConvertDlg::Stop()
{
    if (OnStop)
        OnStop();
    FindControl<QPlainTextEdit>(*this, QStringLiteral("memOutput")).appendPlainText(QStringLiteral("Stopped"));
    FindControl<QPushButton>(*this, QStringLiteral("btnClose")).setEnabled(true);
}

void TConvertDlg::CloseIfAllowed()
{
    if (!OnCloseQuery || OnCloseQuery())
        reject();
}

TOutputDlg::TOutputDlg(QWidget* parent) : TConvertDlg(parent)
{
    delete &FindControl<QFrame>(*this, QStringLiteral("pnlBatch"));
}

TOutputAllDlg::TOutputAllDlg(QWidget* parent) : TConvertDlg(parent)
{
    setObjectName(QStringLiteral("TOutputAllDlg"));
}

}  // namespace quillmar::ui

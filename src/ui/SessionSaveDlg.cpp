/*
 * A save dialog that stays open until the file name passes CheckSessionFileName. Both save buttons
 * go through Save, which writes the normalised path back into the edit so that FileName returns
 * it. Save also records which button was used, for MakeBatchFile. Browse only fills the edit.
 */
#include "ui/SessionSaveDlg.h"

#include "ui_SessionSaveDlg.h"

#include "ui/SessionFileName.h"

#include <QFileDialog>
#include <QMessageBox>

namespace quillmar::ui {

TSessionSaveDlg::TSessionSaveDlg(const QString& description, const QString& fileName, const QString& fileFilter,
                                 const QString& defaultExt, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TSessionSaveDlg>()), FFileFilter(fileFilter), FDefaultExt(defaultExt)
{
    FUi->setupUi(this);
    FUi->lblDescription->setText(description);
    FUi->edtSessionFile->setText(fileName);
    connect(FUi->btnOK, &QPushButton::clicked, this, [this] { Save(false); });
    connect(FUi->btnSaveAndMakeBatch, &QPushButton::clicked, this, [this] { Save(true); });
    connect(FUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->btnBrowse, &QToolButton::clicked, this, &TSessionSaveDlg::Browse);
}

TSessionSaveDlg::~TSessionSaveDlg() = default;

QString TSessionSaveDlg::FileName() const
{
    return FUi->edtSessionFile->text();
}

void TSessionSaveDlg::Browse()
{
    // The "Name (*.ext)|*.ext" filters of the sessions become Qt's form.
    const QString filter = FFileFilter.section(QLatin1Char('|'), 0, 0);
    QFileDialog dialog(this, windowTitle(), FUi->edtSessionFile->text(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(FDefaultExt);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        FUi->edtSessionFile->setText(dialog.selectedFiles().first());
}

void TSessionSaveDlg::Save(bool makeBatchFile)
{
    const TSessionFileChoice choice = CheckSessionFileName(FUi->edtSessionFile->text(), FDefaultExt);
    // The path is shown even when the check failed, so the user sees which file could not be
    // created.
    if (!choice.FileName.isEmpty())
        FUi->edtSessionFile->setText(choice.FileName);
    if (!choice.Error.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), choice.Error);
        FUi->edtSessionFile->setFocus();
        return;
    }
    // The flag is set only on success, just before accept, so a rejected dialog keeps false.
    FMakeBatchFile = makeBatchFile;
    accept();
}

}  // namespace quillmar::ui

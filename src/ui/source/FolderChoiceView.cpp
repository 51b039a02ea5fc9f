/*
 * Edits of the folder, the filter or recursion drop the last scan and ask for a preview. Preview
 * scans with the current settings and shows what it found. CheckInput refuses to go on without a
 * valid move target and a scan that found files. FLastScan carries the result between these steps
 * and is empty after any settings change until the next Preview.
 */
#include "ui/source/FolderChoiceView.h"

#include "foundation/StringUtil.h"
#include "source/FolderScanner.h"
#include "ui/source/CheckMessage.h"
#include "ui/source/FolderChoicePackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

namespace quillmar::ui {

TFolderScanResult ScanFolder(const QString& folder, const QString& filter, bool recursive)
{
    TFolderScanner scanner;
    // The scanner gets a folder ending in a separator: "C:/data" becomes "C:/data/", while
    // "C:\data\" is kept as it is.
    scanner.Folder = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder
                                                                                             : folder + QLatin1Char('/');
    scanner.Mask = filter;
    scanner.Recursive = recursive;
    scanner.Scan();
    return {scanner.FileCount(), scanner.FirstFile()};
}

TFolderChoiceView::TFolderChoiceView(TFolderChoiceUIPackage& package) : FPackage(package)
{
    // These three controls are registered with the view before being hooked, as the controls whose
    // changes invalidate the scan. The other hooks below are not registered.
    RegisterEvent(*FPackage.edtDataFolder);
    Hook(*FPackage.edtDataFolder, &QLineEdit::textChanged, [this] { FolderSettingsChanged(); });
    RegisterEvent(*FPackage.cbbFilter);
    Hook(*FPackage.cbbFilter, &QComboBox::currentTextChanged, [this] { FolderSettingsChanged(); });
    RegisterEvent(*FPackage.chkRecursive);
    Hook(*FPackage.chkRecursive, &QCheckBox::clicked, [this] { FolderSettingsChanged(); });
    Hook(*FPackage.btnPreview, &QPushButton::clicked, [this] { Preview(); });
    // Kept in step also while options are loaded.
    Hook(*FPackage.chkFileNameAsColumn, &QCheckBox::toggled, [this] { ShowEnabledStates(); });
    Hook(*FPackage.chkMoveFiles, &QCheckBox::toggled, [this] { ShowEnabledStates(); });
    ShowEnabledStates();
}

void TFolderChoiceView::ShowEnabledStates()
{
    FPackage.chkWithoutExt->setEnabled(FPackage.chkFileNameAsColumn->isChecked());
    FPackage.edtMoveToFolder->setEnabled(FPackage.chkMoveFiles->isChecked());
}

QString TFolderChoiceView::Folder() const
{
    return Trim(FPackage.edtDataFolder->text());
}

void TFolderChoiceView::SetFolder(const QString& folder)
{
    if (Trim(folder).isEmpty()) {
        ShowCheckMessage(*FPackage.edtDataFolder, QStringLiteral("Please select a data folder."));
        return;
    }
    FPackage.edtDataFolder->setText(folder);
}

QString TFolderChoiceView::Filter() const
{
    return FPackage.cbbFilter->currentText();
}

void TFolderChoiceView::SetFilter(const QString& filter)
{
    const int index = FPackage.cbbFilter->findText(filter);
    // A filter not yet in the list is appended, then selected by finding it again. A filter
    // already present is only selected and is never duplicated.
    if (index < 0)
        FPackage.cbbFilter->addItem(filter);
    FPackage.cbbFilter->setCurrentIndex(FPackage.cbbFilter->findText(filter));
}

void TFolderChoiceView::ShowCounts(int fileCount, const QString& firstFile)
{
    // Shows for example "Files : 12". The first file label is written only when the form has one.
    FPackage.lblFileCount->setText(QStringLiteral("Files : ") + QString::number(fileCount));
    if (FPackage.lblFirstFile)
        FPackage.lblFirstFile->setText(QStringLiteral("First File : ") + firstFile);
}

void TFolderChoiceView::FolderSettingsChanged()
{
    // Dropping the scan makes CheckInput run Preview again before it accepts the page.
    FLastScan.reset();
    FPackage.lblFileCount->setText(QStringLiteral("Files :"));
    if (FPackage.lblFirstFile)
        FPackage.lblFirstFile->setText(QStringLiteral("First File :"));
    ShowHint(true);
}

void TFolderChoiceView::ShowHint(bool shown)
{
    QPushButton& button = *FPackage.btnPreview;
    if (FPackage.lblHint)
        FPackage.lblHint->setText(shown ? HintText() : QString());
    if (shown)
        QToolTip::showText(button.mapToGlobal(button.rect().center()), HintText(), &button, {}, HintMilliseconds);
    else
        QToolTip::hideText();
}

void TFolderChoiceView::Preview()
{
    ShowHint(false);
    FLastScan = ScanFolder(Folder(), Filter(), FPackage.chkRecursive->isChecked());
    ShowCounts(FLastScan->FileCount, FLastScan->FirstFile);
    // Only a scan that found files is reported as a change of the page. An empty one shows the
    // message instead, naming the current filter.
    if (FLastScan->FileCount > 0)
        Changed(FPackage.btnPreview);
    else
        ShowCheckMessage(*FPackage.edtDataFolder,
                         QStringLiteral("No ") + Filter() + QStringLiteral(" file in this folder."));
}

bool TFolderChoiceView::CheckInput()
{
    const QString folder = Folder();
    if (folder.isEmpty()) {
        ShowCheckMessage(*FPackage.edtDataFolder, QStringLiteral("Please select data folder."));
        return false;
    }
    // The move target is checked only when moving is on. It must be non-empty, an existing
    // directory, and not the same text as the data folder; both are compared trimmed.
    if (FPackage.chkMoveFiles->isChecked()) {
        const QString moveTo = Trim(FPackage.edtMoveToFolder->text());
        QString message;
        if (moveTo.isEmpty())
            message = QStringLiteral("Please select Move To Folder.");
        else if (!QFileInfo(moveTo).isDir())
            message = QStringLiteral("The Move To Folder \"") + moveTo + QStringLiteral("\" not exists.");
        else if (moveTo == folder)
            message = QStringLiteral("The Move To Folder can not same to Data Folder.");
        if (!message.isEmpty()) {
            ShowCheckMessage(*FPackage.edtMoveToFolder, message);
            return false;
        }
    }
    // Preview always sets FLastScan, so the next line has a result to read. A zero count has
    // already shown Preview's message, so only the focus moves.
    if (!FLastScan)
        Preview();
    if (FLastScan->FileCount == 0) {
        FPackage.edtDataFolder->setFocus();
        return false;
    }
    return true;
}

}  // namespace quillmar::ui

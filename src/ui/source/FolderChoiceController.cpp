/*
 * Moves a folder source's options between TFolderChoiceOptions and the folder page. InitUI must
 * run first: it creates the view over the bound package, and FolderView casts the base view back
 * to that type. Saving reads the folder and filter through the view and the check boxes straight
 * from the package. Loading fills the same controls, then shows the file count and first item
 * stored in the options.
 */
#include "ui/source/FolderChoiceController.h"

#include "session/FolderChoiceOptions.h"
#include "ui/source/FolderChoicePackage.h"
#include "ui/source/FolderChoiceView.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quillmar::ui {

void TFolderChoiceController::InitUI()
{
    SetView(std::make_unique<TFolderChoiceView>(PackageAs<TFolderChoiceUIPackage>()));
}

TFolderChoiceView& TFolderChoiceController::FolderView() const
{
    return static_cast<TFolderChoiceView&>(*View());
}

void TFolderChoiceController::DoSaveSessionOptions()
{
    const auto& package = PackageAs<TFolderChoiceUIPackage>();
    auto& options = OptionsAs<TFolderChoiceOptions>();
    options.DataFolder = FolderView().Folder();
    options.Filter = FolderView().Filter();
    options.Recursive = package.chkRecursive->isChecked();
    options.FileNameAsColumn = package.chkFileNameAsColumn->isChecked();
    options.WithoutExt = package.chkWithoutExt->isChecked();
    options.MoveFiles = package.chkMoveFiles->isChecked();
    // Stored trimmed, the same as the folder taken through Folder().
    options.MoveToFolder = package.edtMoveToFolder->text().trimmed();
}

void TFolderChoiceController::DoLoadSessionOptions()
{
    const auto& package = PackageAs<TFolderChoiceUIPackage>();
    const auto& options = OptionsAs<TFolderChoiceOptions>();
    // Held until the function returns, so it covers every setter below.
    const TViewEventsPause pause(View());
    FolderView().SetFolder(options.DataFolder);
    FolderView().SetFilter(options.Filter);
    package.chkRecursive->setChecked(options.Recursive);
    package.chkFileNameAsColumn->setChecked(options.FileNameAsColumn);
    package.chkWithoutExt->setChecked(options.WithoutExt);
    package.chkMoveFiles->setChecked(options.MoveFiles);
    package.edtMoveToFolder->setText(options.MoveToFolder);
    FolderView().ShowCounts(options.ItemCount(), options.FirstItem());
}

}  // namespace quillmar::ui

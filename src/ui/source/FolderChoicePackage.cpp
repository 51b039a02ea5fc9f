/*
 * Binds the folder page's controls by their object names, which must match the form's.
 */
#include "ui/source/FolderChoicePackage.h"

#include "ui/FindControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillmar::ui {

void TFolderChoiceUIPackage::BindToForm(QWidget& form)
{
    edtDataFolder = &FindControl<QLineEdit>(form, QStringLiteral("edtDataFolder"));
    cbbFilter = &FindControl<QComboBox>(form, QStringLiteral("cbbFilter"));
    chkRecursive = &FindControl<QCheckBox>(form, QStringLiteral("chkRecursive"));
    lblFileCount = &FindControl<QLabel>(form, QStringLiteral("lblFileCount"));
    btnPreview = &FindControl<QPushButton>(form, QStringLiteral("btnPreview"));
    // Optional controls come back as a pointer that may be null, here and for lblFirstFile; the
    // view checks both before writing to them. The others are required and are stored as the
    // address of the reference FindControl returns.
    lblHint = FindOptionalControl<QLabel>(form, QStringLiteral("lblHint"));
    chkMoveFiles = &FindControl<QCheckBox>(form, QStringLiteral("chkMoveFiles"));
    edtMoveToFolder = &FindControl<QLineEdit>(form, QStringLiteral("edtMoveToFolder"));
    lblMoveToFolder = &FindControl<QLabel>(form, QStringLiteral("lblMoveToFolder"));
    lblFirstFile = FindOptionalControl<QLabel>(form, QStringLiteral("lblFirstFile"));
    chkFileNameAsColumn = &FindControl<QCheckBox>(form, QStringLiteral("chkFileNameAsColumn"));
    chkWithoutExt = &FindControl<QCheckBox>(form, QStringLiteral("chkWithoutExt"));
}

}  // namespace quillmar::ui

/*
 * Gives grid cells a combo-box editor: createEditor builds it from the stored item list,
 * setEditorData puts the cell's value into it, and setModelData writes the combo's text back under
 * the edit role.
 */
#include "ui/destination/ComboDelegate.h"

#include <QComboBox>

namespace quillmar::ui {

QWidget* TComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                      const QModelIndex& /*index*/) const
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(FEditable);
    // A drop-down list may also be emptied: the row is then not mapped.
    if (!FEditable)
        combo->addItem(QString());
    combo->addItems(FItems);
    return combo;
}

void TComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Matching ignores case. Text that a drop-down list lacks leaves its leading empty item
    // selected. An editable combo shows that text as typed.
    const int found = combo->findText(text, Qt::MatchFixedString);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (FEditable)
        combo->setEditText(text);
}

void TComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace quillmar::ui

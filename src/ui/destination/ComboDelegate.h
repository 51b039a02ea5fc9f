#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace quillmar::ui {

// Edits a grid cell with a combo box of choices: a drop-down list, or an
// editable combo that also takes typed text.
class TComboDelegate : public QStyledItemDelegate {
public:
    TComboDelegate(bool editable, QObject* parent) : QStyledItemDelegate(parent), FEditable(editable) {}

    void SetItems(const QStringList& items) { FItems = items; }
    const QStringList& Items() const { return FItems; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool FEditable;
    QStringList FItems;
};

}  // namespace quillmar::ui

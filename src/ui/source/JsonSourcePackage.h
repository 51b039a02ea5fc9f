#pragma once

#include "ui/wizard/UIPackage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTreeView;
class QsciScintilla;

namespace quillmar::ui {

// The controls of the JSON file page. On the first-file page of a set the
// file comes from the folder, so its edit is disabled there.
class TJsonSourceUIPackage : public TSourceUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QLabel* lblDataFile = nullptr;
    QLineEdit* edtDataFile = nullptr;
    QComboBox* cbbShowAs = nullptr;
    QsciScintilla* edtFileContent = nullptr;
    QTreeView* tvNodes = nullptr;
    QComboBox* cbbSubLevel = nullptr;
    QLabel* lblValueNode = nullptr;
    QLabel* lblRows = nullptr;
    QTableView* grdSheet = nullptr;
};

}  // namespace quillmar::ui

#pragma once

#include "ui/wizard/UIPackage.h"

#include <memory>

class QComboBox;
class QLabel;
class QTableView;
class QToolButton;

namespace quillmar::ui {

// The schema part of the destination page; the table list grid is
// optional.
class TDestSchemaUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QLabel* lblDestSchema = nullptr;
    QComboBox* cbbDestSchema = nullptr;
    QTableView* grdTableList = nullptr;
};

// The table part: table, its buttons, load type and update key; the two
// buttons that show a table's rows or count are optional.
class TDestTableUIPackage : public TPartUIPackage {
public:
    void BindToForm(QWidget& form) override;

    QComboBox* cbbDestTable = nullptr;
    QToolButton* btnNewTable = nullptr;
    QToolButton* btnRefreshTables = nullptr;
    QComboBox* cbbLoadType = nullptr;
    QLabel* lblUpdateKey = nullptr;
    QComboBox* cbbUpdateKey = nullptr;
    QToolButton* btnShowTableData = nullptr;
    QToolButton* btnShowTableCount = nullptr;
};

// A database table as destination: the schema part and the table part,
// both on the same form.
class TTableDestUIPackage : public TPartUIPackage {
public:
    TTableDestUIPackage();
    ~TTableDestUIPackage() override;

    void BindToForm(QWidget& form) override;

    TDestSchemaUIPackage& SchemaPackage() const { return *FSchema; }
    TDestTableUIPackage& TablePackage() const { return *FTable; }

private:
    std::unique_ptr<TDestSchemaUIPackage> FSchema;
    std::unique_ptr<TDestTableUIPackage> FTable;
};

}  // namespace quillmar::ui

#pragma once

#include "schema/TableInfo.h"
#include "ui/CreateTableDesign.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace quillmar {
class TTableCreator;
}

namespace quillmar::ui {

class TSqlTextView;

// The "Create Table" dialog: the user designs a table (schema, name,
// columns and indexes), sees the statement the creator builds from it
// ("View SQL") and creates it with OK; the result is shown in the "Sql
// Message" window. In view-only mode it shows an existing table's design
// and OK only closes.
class TCreateTableDlg : public QDialog {
public:
    // The creator is not owned; it builds and runs the statements and gives
    // the type lists and name rules. dbType chooses the SQL highlighting.
    TCreateTableDlg(TTableCreator& creator, const QString& dbType, QWidget* parent = nullptr);

    // Shows the design: schemas, name, columns and indexes.
    void SetDesign(const TCreateTableDesign& design);
    // The design as the controls hold it now.
    TCreateTableDesign Design() const;
    void SetViewOnly(bool viewOnly);

    // Whether OK created the table.
    bool Created() const { return FCreated; }
    QString GetTableName() const;

    void ShowSql();
    void ShowForm();

    void accept() override;
    void reject() override;

private:
    QWidget* BuildTopRow();
    QWidget* BuildDesignPanel();
    QWidget* BuildButtonRow();
    QWidget* BuildGridPage(QTableWidget& grid, const QString& prefix, const QString& what);
    void ApplyCreator();
    void WriteColumnRow(int row, const TDesignColumn& column);
    void WriteIndexRow(int row, const TDesignIndex& index);
    void FieldTypeModeChanged(const QString& mode);
    void ColumnCellChanged(int row, int column);
    void InsertRow(QTableWidget& grid);
    void DeleteRow(QTableWidget& grid, const QString& what);
    void ShowProblem(const TDesignProblem& problem);
    // The creator's statements for the design; false, after saying why,
    // when it can not build them.
    bool BuildStatements(const TCreateTableDesign& design);
    void CreateTable();

    TTableCreator& FCreator;
    QString FDbType;
    TCreateTableDesign FDesign;
    TTableInfo FTable;  // the description the creator last built from
    bool FViewOnly = false;
    bool FCreated = false;
    QLabel* FSchemaLabel = nullptr;
    QComboBox* FSchemaBox = nullptr;
    QLineEdit* FTableName = nullptr;
    QComboBox* FFieldType = nullptr;
    QStackedWidget* FPanels = nullptr;
    QTabWidget* FTabs = nullptr;
    QTableWidget* FColumns = nullptr;
    QTableWidget* FIndexes = nullptr;
    TSqlTextView* FSql = nullptr;
    QToolButton* FViewMode = nullptr;
};

}  // namespace quillmar::ui

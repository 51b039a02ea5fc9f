#pragma once

#include "ui/destination/FieldMapRows.h"
#include "ui/wizard/DataConvertView.h"

#include <functional>

class QTableWidgetItem;

namespace quillmar::ui {

class TComboDelegate;
class TFieldMapUIPackage;

// The grid's columns, in order.
enum TFieldMapColumn { colInclude, colFileColumn, colTableField, colFormat, colNullIf, FieldMapColumnCount };

// The field map grid: one row per source column with its target field,
// format and NULLIF text; "Select All" and "Select None" on the "Include"
// column; the optional "map columns" check box shows or hides the rest.
class TFieldMapView : public TDataConvertView {
public:
    explicit TFieldMapView(TFieldMapUIPackage& package);

    // Checks the grid while mapping is on: the message, then the grid or
    // the row it is about.
    bool CheckInput() override;

    // Mapping is always on without the check box.
    bool MappingOn() const;
    void SetMappingOn(bool on);

    TFieldMapRows Rows() const;
    void ShowRows(const TFieldMapRows& rows);
    void SetAllIncluded(bool included);

protected:
    TFieldMapUIPackage& Package() const { return FPackage; }
    // A row's cell was edited by the user.
    virtual void CellEdited(int row, int column);

private:
    void ShowMappingControls();

    TFieldMapUIPackage& FPackage;
};

// The field map into a table: the "Table Field" cells choose among the
// table's columns, the "Date/Number Format" cells among the destination's
// formats (hidden when there are none), and choosing a field proposes its
// format.
class TTableFieldMapView : public TFieldMapView {
public:
    // The format proposed for the table field of a row; empty for none.
    using TProposeFormat = std::function<QString(int row, const QString& tableField)>;

    TTableFieldMapView(TFieldMapUIPackage& package, TProposeFormat proposeFormat);

    void SetTableFields(const QStringList& fields);
    const QStringList& TableFields() const;
    void SetFormats(const QStringList& formats);

protected:
    void CellEdited(int row, int column) override;

private:
    TComboDelegate* FTableFields;
    TComboDelegate* FFormats;
    TProposeFormat FProposeFormat;
};

}  // namespace quillmar::ui

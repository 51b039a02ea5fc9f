#pragma once

#include "ui/wizard/DataConvertController.h"

namespace quillmar {
class TDestOptions;
class TSourceOptions;
class TTableDestOptions;
}  // namespace quillmar

namespace quillmar::ui {

class TTableFieldMapView;

// Maps the columns of the first source item onto the fields of the first
// destination item.
class TFieldMapController : public TDataConvertController {
public:
    // Before Init; the destination options become this controller's options.
    void SetItemOptions(TSourceOptions& source, TDestOptions& destination);

    // The source's columns changed: new rows, mapped automatically.
    virtual void SourceRefresh() {}
    // The destination changed: new rows and table fields, mapped
    // automatically.
    virtual void DestRefresh() {}

protected:
    TSourceOptions& Source() const;

private:
    TSourceOptions* FSource = nullptr;
};

// The field map into a database table.
class TTableFieldMapController : public TFieldMapController {
public:
    void SourceRefresh() override;
    void DestRefresh() override;
    TTableFieldMapView& FieldMapView() const;

protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;
    // A keyed load needs its key among the mapped fields.
    bool CheckOptions() override;

private:
    TTableDestOptions& Destination() const;
    // The table's columns and the destination's formats into the view.
    void ShowTableFields();
    // New rows for the source's columns, mapped onto the table's columns.
    void MapAutomatically();
    QString ProposeFormat(int sourceColumn, const QString& tableField) const;
};

}  // namespace quillmar::ui

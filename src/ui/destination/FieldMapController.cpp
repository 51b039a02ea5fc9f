/*
 * Connects the table field map view to the source options and the table destination options.
 * InitUI creates the view with a format-proposing callback and loads the table's columns. The
 * refresh methods remap the rows, and CheckOptions requires a keyed load's key to be mapped.
 * Saving and loading translate between grid rows and the source's selected columns plus the
 * destination's field lists. Source throws until SetItemOptions has run.
 */
#include "ui/destination/FieldMapController.h"

#include "dbwrite/TableDestOptions.h"
#include "foundation/Exceptions.h"
#include "session/SourceOptions.h"
#include "ui/destination/FieldMapPackage.h"
#include "ui/destination/FieldMapView.h"
#include "ui/source/CheckMessage.h"

#include <QTableWidget>

namespace quillmar::ui {

void TFieldMapController::SetItemOptions(TSourceOptions& source, TDestOptions& destination)
{
    FSource = &source;
    SetOptions(destination);
}

TSourceOptions& TFieldMapController::Source() const
{
    if (!FSource)
        throw Exception(QStringLiteral("TFieldMapController: no source options for ") + ClassName());
    return *FSource;
}

TTableDestOptions& TTableFieldMapController::Destination() const
{
    return OptionsAs<TTableDestOptions>();
}

TTableFieldMapView& TTableFieldMapController::FieldMapView() const
{
    return static_cast<TTableFieldMapView&>(*View());
}

void TTableFieldMapController::InitUI()
{
    SetView(std::make_unique<TTableFieldMapView>(
        PackageAs<TFieldMapUIPackage>(),
        [this](int row, const QString& tableField) { return ProposeFormat(row, tableField); }));
    ShowTableFields();
}

QString TTableFieldMapController::ProposeFormat(int sourceColumn, const QString& tableField) const
{
    // A row without a table field gets no format. Otherwise the destination's date matcher
    // proposes one from the source's preview rows for that column.
    if (tableField.isEmpty())
        return {};
    return quillmar::ProposeFormat(Destination().DateMatcher(), tableField, sourceColumn, Source().PreviewRows);
}

void TTableFieldMapController::ShowTableFields()
{
    FieldMapView().SetTableFields(Destination().Table().TableColumns);
    FieldMapView().SetFormats(FormatChoices(Destination().DateMatcher()));
}

void TTableFieldMapController::MapAutomatically()
{
    // Fresh rows discard the user's current map. Each row's format is then proposed from its
    // mapped field, so an unmapped row gets an empty format.
    TFieldMapRows rows = NewFieldMapRows(Source().ColumnNames);
    AutoMapFields(rows, FieldMapView().TableFields());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].Format = ProposeFormat(static_cast<int>(i), rows[i].TableField);
    FieldMapView().ShowRows(rows);
}

void TTableFieldMapController::SourceRefresh()
{
    MapAutomatically();
}

void TTableFieldMapController::DestRefresh()
{
    // A new load type or key leaves the table as it was: the user's map
    // stays.
    const bool sameTable =
        FieldMapView().TableFields() == Destination().Table().TableColumns && !FieldMapView().Rows().empty();
    ShowTableFields();
    if (!sameTable)
        MapAutomatically();
}

bool TTableFieldMapController::CheckOptions()
{
    const QString key = Destination().TableOptions().UpdateKey.trimmed();
    if (key.isEmpty() || !FieldMapView().MappingOn() || MapsUpdateKey(FieldMapView().Rows(), key))
        return true;
    ShowCheckMessage(*PackageAs<TFieldMapUIPackage>().grdFields, QStringLiteral("Please check Update Key: ") + key);
    return false;
}

void TTableFieldMapController::DoSaveSessionOptions()
{
    TSourceOptions& source = Source();
    TTableDestOptions& destination = Destination();
    source.MapColumns = FieldMapView().MappingOn();
    // With mapping off, the previously saved selection and fields stay as they were.
    if (!source.MapColumns)
        return;
    source.SelectedIndexes.clear();
    source.SelectedNames.clear();
    destination.ClearFields();
    const TFieldMapRows rows = FieldMapView().Rows();
    // Excluded rows are skipped, so destination field i pairs with the i-th selected column. For
    // example, with rows 0 and 2 included, SelectedIndexes is [0, 2] and two fields are saved.
    for (size_t i = 0; i < rows.size(); ++i) {
        const TFieldMapRow& row = rows[i];
        if (!row.Include)
            continue;
        source.SelectedIndexes << static_cast<int>(i);
        source.SelectedNames << row.FileColumn;
        destination.AddField(row.TableField, row.Format, row.NullIf, false);
        destination.SetFlagged(row.TableField, row.Flagged);
    }
}

void TTableFieldMapController::DoLoadSessionOptions()
{
    const TSourceOptions& source = Source();
    const TTableDestOptions& destination = Destination();
    const TViewEventsPause pause(View());
    FieldMapView().SetMappingOn(source.MapColumns);
    if (!FieldMapView().MappingOn())
        return;
    ShowTableFields();
    TFieldMapRows rows = NewFieldMapRows(source.ColumnNames);
    const bool hasSelection = !source.SelectedIndexes.isEmpty();
    int next = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        TFieldMapRow& row = rows[j];
        // Gives the row's position among the saved columns. With SelectedIndexes [0, 2], row 2
        // takes FieldNames[1] and row 1 is excluded. Without a saved selection, next hands fields
        // out in row order.
        const int selected = static_cast<int>(source.SelectedIndexes.indexOf(static_cast<int>(j)));
        if (hasSelection && selected < 0) {
            row.Include = false;
            continue;
        }
        // The mapped fields follow the selected columns in order.
        const int field = hasSelection ? selected : next++;
        // Rows beyond the saved field list keep their unmapped defaults.
        if (field >= destination.FieldNames.size())
            continue;
        row.TableField = destination.FieldNames.at(field);
        row.Format = destination.FieldFormats.Value(row.TableField);
        row.NullIf = destination.FieldNullIfs.Value(row.TableField);
        row.Flagged = destination.IsFlagged(row.TableField);
    }
    FieldMapView().ShowRows(rows);
}

}  // namespace quillmar::ui

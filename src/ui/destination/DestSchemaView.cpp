/*
 * Fills the destination schema combo from the dictionary, shows the chosen schema's tables in the
 * optional table-list grid, and reports a schema switch as a change. The constructor hooks the
 * combo first, then fills it inside a TViewEventsPause scope. With no dictionary or no schemas,
 * the label and the combo are hidden and no tables are listed.
 */
#include "ui/destination/DestSchemaView.h"

#include "schema/DBDictionary.h"
#include "ui/destination/TableDestPackage.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace quillmar::ui {

TDestSchemaView::TDestSchemaView(TDestSchemaUIPackage& package, TDBDictionary* dictionary)
    : FPackage(package), FDictionary(dictionary)
{
    QComboBox& schemas = *FPackage.cbbDestSchema;
    RegisterEvent(schemas);
    Hook(schemas, &QComboBox::currentTextChanged, [this] { SchemaChanged(); });
    if (FPackage.grdTableList)
        FPackage.grdTableList->setModel(&FTableList);

    const TViewEventsPause pause(this);
    schemas.clear();
    const bool hasSchemas = FDictionary && FDictionary->HasSchemas();
    FPackage.lblDestSchema->setVisible(hasSchemas);
    schemas.setVisible(hasSchemas);
    if (!hasSchemas)
        return;
    schemas.addItems(FDictionary->GetSchemas());
    SetSchema(FDictionary->GetCurrentSchema());
    ShowTableList();
}

QString TDestSchemaView::Schema() const
{
    return FPackage.cbbDestSchema->currentText();
}

void TDestSchemaView::SetSchema(const QString& name)
{
    QComboBox& schemas = *FPackage.cbbDestSchema;
    const int index = schemas.findText(name, Qt::MatchFixedString);
    // A name the list lacks falls back to the first schema. An empty name leaves the selection as
    // it is.
    if (index >= 0)
        schemas.setCurrentIndex(index);
    else if (!name.isEmpty() && schemas.count() > 0)
        schemas.setCurrentIndex(0);
}

void TDestSchemaView::SchemaChanged()
{
    // The wait cursor covers the dictionary query for the new schema's tables. Changed is raised
    // only after the cursor is restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowTableList();
    QApplication::restoreOverrideCursor();
    Changed(FPackage.cbbDestSchema);
}

void TDestSchemaView::ShowTableList()
{
    if (FPackage.grdTableList && FDictionary)
        FTableList.setStringList(FDictionary->GetTables(Schema()));
}

}  // namespace quillmar::ui

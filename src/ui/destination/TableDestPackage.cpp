/*
 * Binds the destination page's widgets by object name. Required controls come from FindControl,
 * which returns a reference whose address is stored. Optional ones come from FindOptionalControl,
 * whose pointer is stored as returned, so users of those members must check them. The compound
 * table-destination package owns one schema part and one table part and binds both to the same
 * form.
 */
#include "ui/destination/TableDestPackage.h"

#include "ui/FindControl.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace quillmar::ui {

void TDestSchemaUIPackage::BindToForm(QWidget& form)
{
    lblDestSchema = &FindControl<QLabel>(form, QStringLiteral("lblDestSchema"));
    cbbDestSchema = &FindControl<QComboBox>(form, QStringLiteral("cbbDestSchema"));
    // The table list grid is optional, so this pointer can be null.
    grdTableList = FindOptionalControl<QTableView>(form, QStringLiteral("grdTableList"));
}

void TDestTableUIPackage::BindToForm(QWidget& form)
{
    cbbDestTable = &FindControl<QComboBox>(form, QStringLiteral("cbbDestTable"));
    btnNewTable = &FindControl<QToolButton>(form, QStringLiteral("btnNewTable"));
    btnRefreshTables = &FindControl<QToolButton>(form, QStringLiteral("btnRefreshTables"));
    cbbLoadType = &FindControl<QComboBox>(form, QStringLiteral("cbbLoadType"));
    lblUpdateKey = &FindControl<QLabel>(form, QStringLiteral("lblUpdateKey"));
    cbbUpdateKey = &FindControl<QComboBox>(form, QStringLiteral("cbbUpdateKey"));
    // Both show buttons are optional; either pointer can be null.
    btnShowTableData = FindOptionalControl<QToolButton>(form, QStringLiteral("btnShowTableData"));
    btnShowTableCount = FindOptionalControl<QToolButton>(form, QStringLiteral("btnShowTableCount"));
}

// Both parts exist from construction, so SchemaPackage and TablePackage can be dereferenced before
// any binding.
TTableDestUIPackage::TTableDestUIPackage()
    : FSchema(std::make_unique<TDestSchemaUIPackage>()), FTable(std::make_unique<TDestTableUIPackage>())
{
}

TTableDestUIPackage::~TTableDestUIPackage() = default;

void TTableDestUIPackage::BindToForm(QWidget& form)
{
    // Both parts search the same form, so every name they look up must be on it.
    FSchema->BindToForm(form);
    FTable->BindToForm(form);
}

}  // namespace quillmar::ui

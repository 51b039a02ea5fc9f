/*
 * Drives the destination table part. The table combo is filled from the dictionary for the current
 * schema, and an update-key combo is shown only for Update and Upsert loads. Selecting a table
 * rebuilds the key candidates. Programmatic reloads run inside TViewEventsPause scopes and raise
 * Changed themselves only where a change must be reported. New tables come from the injected
 * callback.
 */
#include "ui/destination/DestTableView.h"

#include "schema/DBDictionary.h"
#include "ui/destination/TableDestPackage.h"
#include "ui/source/CheckMessage.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace quillmar::ui {

namespace {

bool IsKeyedLoad(const QString& loadType)
{
    // Only these two load types need an update key. Case is ignored, so "upsert" counts too.
    return loadType.compare(QLatin1String("Update"), Qt::CaseInsensitive) == 0
           || loadType.compare(QLatin1String("Upsert"), Qt::CaseInsensitive) == 0;
}

}  // namespace

TDestTableView::TDestTableView(TDestTableUIPackage& package, TDBDictionary* dictionary, TNewTable newTable)
    : FPackage(package), FDictionary(dictionary), FNewTable(std::move(newTable))
{
    RegisterEvent(*FPackage.cbbDestTable);
    RegisterEvent(*FPackage.cbbLoadType);
    Hook(*FPackage.cbbDestTable, &QComboBox::currentIndexChanged, [this] { TableChanged(); });
    Hook(*FPackage.cbbLoadType, &QComboBox::currentIndexChanged, [this] {
        ShowKeyControls();
        Changed(FPackage.cbbLoadType);
    });
    HookChange(*FPackage.cbbUpdateKey, &QComboBox::currentTextChanged);
    Hook(*FPackage.btnNewTable, &QToolButton::clicked, [this] { NewTable(); });
    Hook(*FPackage.btnRefreshTables, &QToolButton::clicked, [this] { RefreshTables(); });

    const TViewEventsPause pause(this);
    if (FDictionary)
        FSchema = FDictionary->GetCurrentSchema();
    // The user chooses how to load: a preselected "Replace" would empty a
    // table nobody meant to empty.
    FPackage.cbbLoadType->setCurrentIndex(-1);
    ShowKeyControls();
    ReloadTables();
    // Filling an empty combo selects its first entry, so the selection is cleared again and no
    // table is preselected.
    FPackage.cbbDestTable->setCurrentIndex(-1);
}

bool TDestTableView::CheckInput()
{
    // Checks stop at the first failure, in page order: table, then load type, then the key, which
    // is checked only for keyed loads.
    if (TableName().trimmed().isEmpty()) {
        ShowCheckMessage(*FPackage.cbbDestTable, QStringLiteral("select table name"));
        return false;
    }
    if (LoadType().isEmpty()) {
        ShowCheckMessage(*FPackage.cbbLoadType, QStringLiteral("select load type"));
        return false;
    }
    if (IsKeyedLoad(LoadType()) && UpdateKey().trimmed().isEmpty()) {
        ShowCheckMessage(*FPackage.cbbUpdateKey, QStringLiteral("select update key"));
        return false;
    }
    return true;
}

void TDestTableView::SetSchema(const QString& schema)
{
    if (schema == FSchema)
        return;
    FSchema = schema;
    // The name is read before ReloadTables clears the combo. It is then reselected by name, or
    // nothing is selected if the new schema lacks it.
    const QString selected = TableName();
    const TViewEventsPause pause(this);
    ReloadTables();
    SelectTable(selected);
}

QString TDestTableView::TableName() const
{
    return FPackage.cbbDestTable->currentText();
}

void TDestTableView::SetTableName(const QString& name)
{
    // A name the list lacks is appended and selected, so a session's missing table still shows. A
    // blank name leaves nothing selected.
    if (!SelectTable(name) && !name.trimmed().isEmpty()) {
        FPackage.cbbDestTable->addItem(name);
        FPackage.cbbDestTable->setCurrentIndex(FPackage.cbbDestTable->count() - 1);
        RebuildKeyList();
    }
}

bool TDestTableView::SelectTable(const QString& name)
{
    // An empty name goes straight to index -1 without searching. In every case the key list is
    // rebuilt for the resulting selection.
    const int index = name.isEmpty() ? -1 : FPackage.cbbDestTable->findText(name, Qt::MatchFixedString);
    FPackage.cbbDestTable->setCurrentIndex(index);
    RebuildKeyList();
    return index >= 0;
}

void TDestTableView::FollowSource(const QString& sourceName)
{
    bool selected = false;
    {
        const TViewEventsPause pause(this);
        selected = SelectTable(sourceName);
    }
    // The selection is made inside the pause, and Changed is raised once afterwards, only when a
    // matching table was found.
    if (selected)
        Changed(FPackage.cbbDestTable);
}

QString TDestTableView::LoadType() const
{
    return FPackage.cbbLoadType->currentText();
}

void TDestTableView::SetLoadType(const QString& loadType)
{
    FPackage.cbbLoadType->setCurrentIndex(FPackage.cbbLoadType->findText(loadType, Qt::MatchFixedString));
    ShowKeyControls();
}

QString TDestTableView::UpdateKey() const
{
    return FPackage.cbbUpdateKey->currentText();
}

void TDestTableView::SetUpdateKey(const QString& key)
{
    FPackage.cbbUpdateKey->setCurrentText(key);
}

void TDestTableView::NewTable()
{
    // Without a callback, or when it answers an empty name, the page is left untouched.
    const QString created = FNewTable ? FNewTable(FSchema) : QString();
    if (created.isEmpty())
        return;
    {
        const TViewEventsPause pause(this);
        ReloadTables();
        // If the reloaded list does not contain the created table, SetTableName appends it.
        SetTableName(created);
    }
    Changed(FPackage.btnNewTable);
}

void TDestTableView::RefreshTables()
{
    // Table and key are captured before the reload clears them. The key is restored only when the
    // same table is still listed, because RebuildKeyList empties it.
    const QString selected = TableName();
    const QString key = UpdateKey();
    const TViewEventsPause pause(this);
    ReloadTables();
    if (SelectTable(selected))
        SetUpdateKey(key);
}

void TDestTableView::ReloadTables()
{
    QComboBox& tables = *FPackage.cbbDestTable;
    tables.clear();
    if (FDictionary)
        tables.addItems(FDictionary->GetTables(FSchema));
}

void TDestTableView::TableChanged()
{
    RebuildKeyList();
    Changed(FPackage.cbbDestTable);
}

void TDestTableView::RebuildKeyList()
{
    QComboBox& keys = *FPackage.cbbUpdateKey;
    // Blocking signals keeps the clear and the refill from raising currentTextChanged. The earlier
    // blocking state is restored rather than forced off.
    const bool wasBlocked = keys.blockSignals(true);
    keys.clear();
    keys.setCurrentText(QString());
    const QString table = TableName().trimmed();
    if (FDictionary && !table.isEmpty()) {
        TTableInfo info;
        FDictionary->GetPrimaryKeys(FSchema, table, info);
        // Order of candidates: primary keys, then unique-key columns, then the other fields,
        // skipping duplicates with case ignored. For example, keys [ID], unique [Code, id] and
        // fields [ID, Name] give ID, Code, Name.
        QStringList candidates = info.PrimaryKeys.Names();
        for (const QString& column : FDictionary->GetUniqueKeyColumns(FSchema, table))
            if (!candidates.contains(column, Qt::CaseInsensitive))
                candidates << column;
        for (const QString& column : FDictionary->GetFieldNames(FSchema, table))
            if (!candidates.contains(column, Qt::CaseInsensitive))
                candidates << column;
        keys.addItems(candidates);
        keys.setCurrentIndex(-1);
    }
    keys.blockSignals(wasBlocked);
}

void TDestTableView::ShowKeyControls()
{
    const bool keyed = IsKeyedLoad(LoadType());
    FPackage.lblUpdateKey->setVisible(keyed);
    FPackage.cbbUpdateKey->setVisible(keyed);
}

}  // namespace quillmar::ui

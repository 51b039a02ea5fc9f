#pragma once

#include "ui/wizard/DataConvertView.h"

#include <functional>

namespace quillmar {
class TDBDictionary;
}

namespace quillmar::ui {

class TDestTableUIPackage;

// The destination table, its load type and, for "Update" and "Upsert",
// the update key. Without a dictionary (no connection) the lists are
// empty.
class TDestTableView : public TDataConvertView {
public:
    // Creates a table in the schema for the current source; answers the new
    // table's name, empty when none was created.
    using TNewTable = std::function<QString(const QString& schema)>;

    TDestTableView(TDestTableUIPackage& package, TDBDictionary* dictionary, TNewTable newTable);

    bool CheckInput() override;

    const QString& Schema() const { return FSchema; }
    // Another schema: its tables, with the selected name kept when there.
    void SetSchema(const QString& schema);
    QString TableName() const;
    // A name the list lacks (a session's table that is gone) is added, so
    // that the page shows what the session names.
    void SetTableName(const QString& name);
    // Selects the table of that name (case ignored); none when absent.
    // Answers whether one is selected.
    bool SelectTable(const QString& name);
    // Selects the table named like the source, or none; a selected table
    // counts as a change.
    void FollowSource(const QString& sourceName);
    QString LoadType() const;
    void SetLoadType(const QString& loadType);
    QString UpdateKey() const;
    void SetUpdateKey(const QString& key);

    void NewTable();
    void RefreshTables();

private:
    void ReloadTables();
    void TableChanged();
    void RebuildKeyList();
    void ShowKeyControls();

    TDestTableUIPackage& FPackage;
    TDBDictionary* FDictionary;
    TNewTable FNewTable;
    QString FSchema;
};

}  // namespace quillmar::ui

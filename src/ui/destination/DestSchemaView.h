#pragma once

#include "ui/wizard/DataConvertView.h"

#include <QStringListModel>

namespace quillmar {
class TDBDictionary;
}

namespace quillmar::ui {

class TDestSchemaUIPackage;

// The destination schema: the dictionary's schemas with its current one
// selected; hidden for a database without schemas. Without a dictionary
// (no connection) the list is empty.
class TDestSchemaView : public TDataConvertView {
public:
    TDestSchemaView(TDestSchemaUIPackage& package, TDBDictionary* dictionary);

    QString Schema() const;
    // Selects the name; a name not in a non-empty list selects the first.
    void SetSchema(const QString& name);

private:
    void SchemaChanged();
    void ShowTableList();

    TDestSchemaUIPackage& FPackage;
    TDBDictionary* FDictionary;
    QStringListModel FTableList;
};

}  // namespace quillmar::ui

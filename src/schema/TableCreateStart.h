#pragma once

#include "schema/TableInfo.h"

#include <QString>
#include <QStringList>

namespace quillmar {

class TDBDictionary;
class TTableCreator;

// What the create-table dialog opens with when a starter calls it: the
// schemas to choose from with one selected, and the proposed table.
struct TCreateTableStart {
    QStringList Schemas;  // the dictionary's schemas; empty for a kind without
    QString Schema;       // the destination's schema when set, else the current one
    TTableInfo Table;     // normalised name and proposed columns; empty for a new design
};

// The destination page's starter: the source's sampled "column=ftType"
// list mapped to the kind's types, under the normalised proposed name.
TCreateTableStart StartFromSource(TDBDictionary& dictionary, const TTableCreator& creator, const QString& kind,
                                  const QString& destSchema, const QString& proposedName,
                                  const QStringList& sampledFieldTypes);

// The object browser's starter: no table name and no columns.
TCreateTableStart StartEmpty(TDBDictionary& dictionary, const QString& destSchema);

}  // namespace quillmar

#pragma once

#include "access/FieldType.h"
#include "foundation/NameValueList.h"
#include "values/TableStruct.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmar {

// Field types by column name, names compared without regard to case. Unlike
// the sampled types of the source, a destination column may have none.
class TFieldTypeMap {
public:
    bool IsEmpty() const { return FTypes.isEmpty(); }
    void Clear() { FTypes.clear(); }
    void Set(const QString& column, TFieldType type) { FTypes.insert(column.toCaseFolded(), type); }
    std::optional<TFieldType> Find(const QString& column) const;

private:
    QHash<QString, TFieldType> FTypes;
};

// The destination table as the writers see it: the mapped columns (the
// inherited ColumnNames, in value order), what the database says about every
// column of the table, the load type with its key, and per mapped column the
// date format (inherited DateFormats) and the text that stands for NULL.
class TDBTableStruct : public TTableStruct {
public:
    void Clear() override;

    QString UpdateKey;
    TNameValueList NullValues;     // column -> NULL marker
    QStringList TableColumns;      // every column of the table
    TNameValueList ColumnDBTypes;  // column -> database type text, every column
    TFieldTypeMap FieldTypes;      // column -> field type of the access layer
};

}  // namespace quillmar

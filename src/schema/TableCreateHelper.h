#pragma once

#include "foundation/NameValueList.h"
#include "schema/DelphiFieldTypeMap.h"

#include <QString>
#include <QStringList>

namespace quillmar {

// The column types proposed for a new table from the sampled field types of
// its source.
class TTableCreateHelper {
public:
    QString TableName;
    TDelphiFieldTypeMap FieldTypeMap;
    TNameValueList FieldTypes;  // column -> database type, the result

    // `columns` holds "column=ftType" lines (a sampled structure's field
    // type list); FieldTypes gets each column with its mapped type, in order.
    void MapFields(const QStringList& columns, const QString& typeName);
};

}  // namespace quillmar

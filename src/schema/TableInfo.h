#pragma once

#include "foundation/NameValueList.h"

#include <QString>
#include <QStringList>

namespace quillmar {

// A table as the data dictionary describes it. Flags are the texts "-1"
// (true) and "0" (false).
struct TTableInfo {
    QString Schema;             // as asked
    QString TableName;          // as asked
    QStringList FieldNames;     // column order
    TNameValueList FieldTypes;  // column -> type text ("varchar2(50)", "number(10,2)")
    TNameValueList NotNulls;    // column -> "-1" for NOT NULL, else "0"
    TNameValueList PrimaryKeys; // primary-key column -> "-1"
    TNameValueList AutoIncrements;  // column -> flag
    TNameValueList DefaultValues;   // column -> default expression as stored
    TNameValueList Indexes;     // index -> its columns joined by ","
    TNameValueList Uniqueness;  // every column -> "No"; every index -> "UNIQUE" or "NON_UNIQUE"

    // Appends a column to an index's column list.
    void AddIndexColumn(const QString& indexName, const QString& columnName);
};

}  // namespace quillmar

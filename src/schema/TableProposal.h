#pragma once

#include "foundation/NameValueList.h"
#include "schema/TableInfo.h"

#include <QString>
#include <QStringList>

namespace quillmar {

class TTableCreator;

// What the create-table starters propose for a new table before the user
// (or an unattended run) takes it: names the database accepts, made unique,
// and a type for every column.

// Names for columns known only by name: an empty one becomes "Field_" + its
// zero-based position, a repeated one gets "_2", "_3", ... (the first free).
QStringList StarterColumnNames(const QStringList& names);

// `name` normalised by the creator and, when `taken` already holds it (any
// case), kept to its first MaxFieldNameLength - 4 characters followed by
// "_" and a three-digit counter until it is free: "ID" -> "ID_001", a name
// that already ends in a counter at that place counts on.
QString ProposedColumnName(const TTableCreator& creator, const QString& name, const QStringList& taken);

// A table description from column -> database type pairs (an empty type
// gives the creator's default type): the normalised table name, the
// proposed column names in order, no flags set.
TTableInfo ProposeTable(const TTableCreator& creator, const QString& schema, const QString& tableName,
                        const TNameValueList& columnTypes);

// A table description of the columns exactly as named, in order; an empty
// type gives `defaultType`; no flags set.
TTableInfo DescribeTable(const QString& schema, const QString& tableName, const TNameValueList& columnTypes,
                         const QString& defaultType);

// The same from names alone, each with the creator's default type.
TTableInfo ProposeTableFromNames(const TTableCreator& creator, const QString& schema, const QString& tableName,
                                 const QStringList& names);

// Marks the column as the table's primary key.
void SetPrimaryKey(TTableInfo& info, const QString& column);

}  // namespace quillmar

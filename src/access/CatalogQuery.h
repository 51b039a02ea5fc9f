#pragma once

#include "access/DbConnection.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace quillmar {

// Runs a catalogue query whose text parameters carry the names asked
// about, and calls `onRow` with the query standing on each row.
template <typename OnRow>
void ForEachCatalogRow(TDbConnection& connection, const QString& sql,
                       std::initializer_list<std::pair<const char*, QString>> params, OnRow onRow)
{
    const std::unique_ptr<TDbQuery> query = connection.CreateQuery();
    query->SetSQL(sql);
    for (const auto& [name, value] : params)
        query->ParamByName(QLatin1String(name)).SetValue(TDbValue::FromString(value));
    for (query->Open(); !query->Eof(); query->Next())
        onRow(*query);
}

// A number that may be absent from the catalogue (NULL).
inline std::optional<int> OptionalInt(const TDbValue& value)
{
    if (value.IsNull())
        return std::nullopt;
    return static_cast<int>(value.AsInteger());
}

// A column from a catalogue row laid out as schema, table, column,
// position, data type, length, precision, scale, the nullable word and the
// default. Each database spells "nullable" its own way.
inline TMetaColumn CatalogColumn(const TDbQuery& row, bool nullable)
{
    TMetaColumn column;
    column.Schema = row.Value(0).AsString();
    column.TableName = row.Value(1).AsString();
    column.ColumnName = row.Value(2).AsString();
    column.Position = static_cast<int>(row.Value(3).AsInteger());
    column.DataType = row.Value(4).AsString();
    column.DataLength = OptionalInt(row.Value(5));
    column.DataPrecision = OptionalInt(row.Value(6));
    column.DataScale = OptionalInt(row.Value(7));
    column.Nullable = nullable;
    column.DefaultValue = row.Value(9).AsString();
    return column;
}

}  // namespace quillmar

#pragma once

#include "access/DbConnection.h"
#include "access/DbQuery.h"

#include <initializer_list>
#include <memory>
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

}  // namespace quillmar

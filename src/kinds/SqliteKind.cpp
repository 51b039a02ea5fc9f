#include "kinds/SqliteKind.h"

namespace quillmar {

TKindFieldTypes TSqliteKind::FieldTypes()
{
    // SQLite keeps any value in any column; the declared names are the
    // ones its driver reads back as the matching field types.
    TKindFieldTypes types;
    for (const auto& [generic, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"integer", "integer"},
                 {"largeint", "integer"},
                 {"bytes", "blob"},
                 {"boolean", "boolean"},
                 {"string", "varchar(255)"},
                 {"datetime", "datetime"},
                 {"date", "date"},
                 {"time", "time"},
                 {"float", "real"},
                 {"blob", "blob"},
                 {"widestring", "nvarchar(255)"},
                 {"memo", "text"},
                 {"unknown", "varchar(255)"},
                 {"timestamp", "timestamp"}})
        types.Types.Append(QLatin1String(generic), QLatin1String(type));
    for (const char* type : {
        "blob", "boolean", "date", "datetime", "integer", "numeric", "nvarchar(255)", "real",
        "text", "time", "timestamp", "varchar(255)"})
        types.Offered.append(QLatin1String(type));
    types.TakesAnyDefaultTextType = false;
    return types;
}

}  // namespace quillmar

/*
 * Describes PostgreSQL's column types for the field-type map: the generic-name table, the types
 * offered for editing a column, and a flag that limits the default text type.
 */
#include "kinds/PostgresKind.h"

namespace quillmar {

TKindFieldTypes TPostgresKind::FieldTypes()
{
    // Sampled whole numbers can exceed 32 bits (JSON identifiers), and
    // sampled decimals keep their digits in numeric.
    TKindFieldTypes types;
    // Both integer and largeint map to bigint. Booleans use the native boolean type and binary
    // data uses bytea.
    for (const auto& [generic, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"integer", "bigint"},
                 {"largeint", "bigint"},
                 {"bytes", "bytea"},
                 {"boolean", "boolean"},
                 {"string", "varchar(255)"},
                 {"datetime", "timestamp"},
                 {"date", "date"},
                 {"time", "time"},
                 {"float", "numeric"},
                 {"blob", "bytea"},
                 {"widestring", "varchar(255)"},
                 {"memo", "text"},
                 {"unknown", "varchar(255)"},
                 {"timestamp", "timestamp"}})
        types.Types.Append(QLatin1String(generic), QLatin1String(type));
    // These are the choices listed when a column is edited, in this order.
    for (const char* type : {
        "bigint", "boolean", "bytea", "date", "double precision", "integer", "numeric", "real",
        "smallint", "text", "time", "timestamp", "timestamp with time zone", "varchar(255)"})
        types.Offered.append(QLatin1String(type));
    // A configured default text type replaces "string" only when it matches one of the offered
    // types, ignoring case, for example "text".
    types.TakesAnyDefaultTextType = false;
    return types;
}

}  // namespace quillmar

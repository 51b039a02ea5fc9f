/*
 * Describes Oracle's column types for the field-type map: a generic-name table, the types the
 * create-table dialog offers, and a flag for the default text type.
 */
#include "kinds/OracleKind.h"

namespace quillmar {

TKindFieldTypes TOracleKind::FieldTypes()
{
    TKindFieldTypes types;
    // Oracle has no boolean column type here, so booleans become number(1). Whole numbers, large
    // integers and floats all share number.
    for (const auto& [generic, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"integer", "number"},
                 {"largeint", "number"},
                 {"bytes", "blob"},
                 {"boolean", "number(1)"},
                 {"string", "varchar2(255)"},
                 {"datetime", "date"},
                 {"date", "date"},
                 {"time", "date"},
                 {"float", "number"},
                 {"blob", "blob"},
                 {"widestring", "nvarchar2(255)"},
                 {"memo", "clob"},
                 {"unknown", "varchar2(255)"},
                 {"timestamp", "timestamp"}})
        types.Types.Append(QLatin1String(generic), QLatin1String(type));
    // These are the choices listed when a column is edited, in this order.
    for (const char* type : {
        "binary_double", "binary_float", "blob", "clob", "char(255)", "date", "long", "long raw",
        "nclob", "number", "nvarchar2(255)", "raw(2000)", "timestamp",
        "timestamp with local time zone", "timestamp with time zone", "varchar2(255)"})
        types.Offered.append(QLatin1String(type));
    // With this flag set, the configured default text type replaces "string" even when it is not
    // one of the offered types above.
    types.TakesAnyDefaultTextType = true;
    return types;
}

}  // namespace quillmar

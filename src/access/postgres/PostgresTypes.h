#pragma once

#include "access/DbValue.h"
#include "access/FieldType.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

namespace quillmar {

// Type OIDs of the built-in types the driver tells apart.
namespace pgoid {
constexpr unsigned Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid = 26, Json = 114,
                   Xml = 142, Float4 = 700, Float8 = 701, Bpchar = 1042, Varchar = 1043, Date = 1082,
                   Time = 1083, Timestamp = 1114, Timestamptz = 1184, Numeric = 1700, Uuid = 2950, Jsonb = 3802;
}

// The field type of a result column from its type OID and modifier.
TFieldType PgFieldType(unsigned typeOid, int typeModifier);
// The declared length of a character column (varchar(50) gives 50), else 0.
int PgFieldSize(unsigned typeOid, int typeModifier);

// A value in the server's text output form, read as the field type says.
TDbValue PgValueFromText(const char* text, int length, unsigned typeOid, TFieldType type);

// What a parameter value is sent as: its text form, or raw bytes (binary
// format) for binary content.
struct TPgParamData {
    QByteArray Data;
    bool Binary = false;
};
TPgParamData PgParamData(const TDbValue& value);

// A double as PostgreSQL reads it: the shortest text that reads back as the
// same double, so that a float8 column gets that double and a numeric
// column the digits it was read from ("94.12", never "94.120000000000005");
// NaN and the infinities by name. The text is kept in `buffer`.
using TPgFloatBuffer = std::array<char, 32>;
QByteArrayView PgFloatText(double number, TPgFloatBuffer& buffer);

}  // namespace quillmar

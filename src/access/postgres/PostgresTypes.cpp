/*
 * Translates between PostgreSQL's text forms and the driver's values. PgFieldType and PgFieldSize
 * map a column's type oid and modifier to a field type and a length. PgValueFromText parses one
 * returned text cell according to its oid. PgParamData and PgFloatText render a value as a
 * parameter, as text, or as raw bytes for binary content. Oids without a case map to ftString, and
 * their cells stay text.
 */
#include "access/postgres/PostgresTypes.h"

#include "access/NumericFieldType.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quillmar {

TFieldType PgFieldType(unsigned typeOid, int typeModifier)
{
    switch (typeOid) {
    case pgoid::Bool: return TFieldType::ftBoolean;
    case pgoid::Bytea: return TFieldType::ftBlob;
    case pgoid::Int8: return TFieldType::ftLargeint;
    case pgoid::Int2: return TFieldType::ftSmallint;
    case pgoid::Int4: case pgoid::Oid: return TFieldType::ftInteger;
    case pgoid::Text: case pgoid::Json: case pgoid::Jsonb: case pgoid::Xml: return TFieldType::ftMemo;
    case pgoid::Float4: case pgoid::Float8: return TFieldType::ftFloat;
    case pgoid::Bpchar: return TFieldType::ftFixedChar;
    case pgoid::Varchar: return TFieldType::ftString;
    case pgoid::Date: return TFieldType::ftDate;
    case pgoid::Time: return TFieldType::ftTime;
    case pgoid::Timestamp: return TFieldType::ftDateTime;
    case pgoid::Timestamptz: return TFieldType::ftTimeStampOffset;
    case pgoid::Uuid: return TFieldType::ftGuid;
    case pgoid::Numeric:
        // The modifier packs precision and scale: ((p << 16) | s) + 4.
        if (typeModifier < 4)
            return NumericFieldType(std::nullopt, std::nullopt);
        // For numeric(10,2) the modifier is 655364: less 4 gives 655360, whose high half is 10 and
        // low half is 2. An unconstrained numeric has modifier -1 and gets neither.
        return NumericFieldType(((typeModifier - 4) >> 16) & 0xffff, (typeModifier - 4) & 0xffff);
    default: return TFieldType::ftString;
    }
}

int PgFieldSize(unsigned typeOid, int typeModifier)
{
    // varchar(20) carries modifier 24 and gives 20; an unbounded varchar or bpchar has -1 and,
    // like every other type, gives 0.
    if ((typeOid == pgoid::Varchar || typeOid == pgoid::Bpchar) && typeModifier >= 4)
        return typeModifier - 4;
    return 0;
}

TDbValue PgValueFromText(const char* text, int length, unsigned typeOid, TFieldType type)
{
    const QString string = QString::fromUtf8(text, length);
    switch (typeOid) {
    case pgoid::Bool:
        // The server writes booleans as t or f, so any other text reads as false.
        return TDbValue::FromBoolean(string == QLatin1String("t"));
    case pgoid::Int2: case pgoid::Int4: case pgoid::Int8: case pgoid::Oid:
        return TDbValue::FromInteger(string.toLongLong(), type);
    case pgoid::Float4: case pgoid::Float8:
        return TDbValue::FromFloat(string.toDouble(), type);
    case pgoid::Bytea: {
        size_t size = 0;
        // The cell is decoded from bytea's text form into a buffer that libpq allocates, copied
        // out, and then freed with PQfreemem.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray data(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return TDbValue::FromBytes(data, type);
    }
    case pgoid::Date: case pgoid::Timestamp: case pgoid::Timestamptz: {
        // "infinity" and dates before Christ stay text.
        const QDateTime moment = DateTimeFromDbText(string);
        return moment.isValid() ? TDbValue::FromDateTime(moment, type) : TDbValue::FromString(string, type);
    }
    default:
        // numeric keeps its exact digits as text; AsFloat reads them.
        return TDbValue::FromString(string, type);
    }
}

TPgParamData PgParamData(const TDbValue& value)
{
    // Bytes go in binary format, with no escaping; every other value goes as text that the server
    // parses by the parameter's type.
    if (value.HoldsBytes())
        return {value.AsBytes(), true};
    if (value.HoldsBoolean())
        return {value.AsBoolean() ? "true" : "false", false};
    if (value.HoldsFloat()) {
        TPgFloatBuffer buffer;
        return {PgFloatText(value.AsFloat(), buffer).toByteArray(), false};
    }
    if (value.HoldsDateTime()) {
        const QDateTime moment = value.AsDateTime();
        QString text = DateTimeToDbText(moment);
        // Values not in local time get their UTC offset appended: an offset of -19800 seconds
        // gives 330 minutes and the suffix -05:30.
        if (moment.timeSpec() != Qt::LocalTime) {
            const int offset = moment.offsetFromUtc();
            const int minutes = std::abs(offset) / 60;
            text += QStringLiteral("%1%2:%3")
                        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        }
        return {text.toUtf8(), false};
    }
    return {value.AsString().toUtf8(), false};
}

QByteArrayView PgFloatText(double number, TPgFloatBuffer& buffer)
{
    // Non-finite values use PostgreSQL's spellings NaN, Infinity and -Infinity.
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0 ? "Infinity" : "-Infinity";
    // to_chars writes the shortest text that reads back as the same double. The view points into
    // the caller's buffer, which must outlive it.
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return QByteArrayView(buffer.data(), written.ptr - buffer.data());
}

}  // namespace quillmar

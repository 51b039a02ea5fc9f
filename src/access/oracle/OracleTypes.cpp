/*
 * Maps what an Oracle describe reports of a column to a field type and to the external type and
 * per-row buffer size a fetch uses, and converts between QDateTime and the 7-byte DATE form.
 * OracleDefineFor takes the type that OracleFieldType chose for the same column, so a NUMBER with
 * an integral field type is fetched as an 8-byte integer and any other number as an 8-byte float.
 */
#include "access/oracle/OracleTypes.h"

#include "access/NumericFieldType.h"

#include <algorithm>

namespace quillmar {

using namespace oci;

namespace {

// A LONG or LONG RAW value is fetched up to this many bytes (the length
// field of a define holds no more).
constexpr int LongBufferSize = 65535;

}  // namespace

TFieldType OracleFieldType(const TOracleColumnInfo& column)
{
    switch (column.ColumnType) {
    // National columns (NCHAR, NVARCHAR2) take the wide variant of each string type.
    case column::Varchar2: return column.National ? TFieldType::ftWideString : TFieldType::ftString;
    case column::Char: return column.National ? TFieldType::ftFixedWideChar : TFieldType::ftFixedChar;
    case column::Number:
        // FLOAT and NUMBER without precision describe with scale -127 or precision 0.
        return NumericFieldType(column.Precision > 0 ? std::optional<int>(column.Precision) : std::nullopt,
                                column.Scale);
    case column::BinaryFloat: case column::BinaryDouble: return TFieldType::ftFloat;
    case column::Date: return TFieldType::ftDateTime;
    case column::Timestamp: case column::TimestampLtz: return TFieldType::ftTimeStamp;
    case column::TimestampTz: return TFieldType::ftTimeStampOffset;
    case column::IntervalYM: case column::IntervalDS: return TFieldType::ftOraInterval;
    case column::Clob: return TFieldType::ftOraClob;
    case column::Blob: return TFieldType::ftOraBlob;
    case column::Bfile: return TFieldType::ftBlob;
    case column::Long: return TFieldType::ftMemo;
    case column::LongRaw: return TFieldType::ftBlob;
    case column::Raw: return TFieldType::ftVarBytes;
    // Unlisted column types are read as text, matching the character define that OracleDefineFor
    // gives them by default.
    default: return TFieldType::ftString;
    }
}

TOracleDefine OracleDefineFor(const TOracleColumnInfo& column, TFieldType type)
{
    switch (column.ColumnType) {
    case column::Number: case column::BinaryFloat: case column::BinaryDouble:
        // Integer and large-integer types, chosen by NumericFieldType from precision and scale,
        // come as 8-byte integers; every other number comes as an 8-byte float.
        if (type == TFieldType::ftInteger || type == TFieldType::ftLargeint)
            return {SQLT_INT, 8};
        return {SQLT_FLT, 8};
    // Time stamps come as DATE: to the second.
    case column::Date: case column::Timestamp: case column::TimestampLtz: case column::TimestampTz:
        return {SQLT_DAT, 7};
    case column::Clob: return {SQLT_CLOB, 0};
    case column::Blob: return {SQLT_BLOB, 0};
    // At least one byte, so a RAW that reports a zero size still gets a buffer.
    case column::Raw: return {SQLT_BIN, std::max<int>(column.DataSize, 1)};
    case column::Long: return {SQLT_CHR, LongBufferSize};
    case column::LongRaw: return {SQLT_BIN, LongBufferSize};
    default: {
        // UTF-8 takes up to four bytes a character.
        const int characters = std::max<int>({column.CharSize, column.DataSize, 64});
        return {SQLT_CHR, std::min(characters * 4, LongBufferSize)};
    }
    }
}

QByteArray OracleDateBytes(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QByteArray bytes(7, '\0');
    // Example: 2024-03-05 14:07:09 gives 120, 124, 3, 5, 15, 8, 10.
    bytes[0] = static_cast<char>(date.year() / 100 + 100);
    bytes[1] = static_cast<char>(date.year() % 100 + 100);
    bytes[2] = static_cast<char>(date.month());
    bytes[3] = static_cast<char>(date.day());
    bytes[4] = static_cast<char>(time.hour() + 1);
    bytes[5] = static_cast<char>(time.minute() + 1);
    bytes[6] = static_cast<char>(time.second() + 1);
    return bytes;
}

QDateTime OracleDateFromBytes(const unsigned char* bytes)
{
    // Reverses OracleDateBytes: 120 and 124 give 20 * 100 + 24 = 2024.
    const int year = (bytes[0] - 100) * 100 + (bytes[1] - 100);
    return QDateTime(QDate(year, bytes[2], bytes[3]), QTime(bytes[4] - 1, bytes[5] - 1, bytes[6] - 1));
}

}  // namespace quillmar

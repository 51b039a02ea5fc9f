/*
 * Maps the type text SQLite keeps for a column onto the program's field types in two steps:
 * ParseSqliteDeclaredType splits the text into an upper-case name and optional numbers, and
 * SqliteFieldType chooses a field type from that name by an ordered series of tests.
 * SqliteStorageFieldType covers values without a declared type by their storage class. Several
 * tests in SqliteFieldType look for substrings, so their order decides the result.
 */
#include "access/sqlite/SqliteTypes.h"

#include "access/NumericFieldType.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace quillmar {

TSqliteDeclaredType ParseSqliteDeclaredType(const QString& declared)
{
    // A name up to the first "(", then optionally "(n)" or "(n, m)", then nothing but blanks.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([^(]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    TSqliteDeclaredType type;
    const QRegularExpressionMatch match = pattern.match(declared);
    // Text that does not fit keeps everything in the name: "VARCHAR(abc)" gives the name
    // "VARCHAR(ABC)" and no numbers.
    if (!match.hasMatch()) {
        type.Name = declared.simplified().toUpper();
        return type;
    }
    type.Name = match.captured(1).simplified().toUpper();
    // Two numbers are always precision and scale; one number is precision with scale 0 for DEC or
    // NUM names ("NUMERIC(10)"), else a length ("VARCHAR(50)" gives 50).
    if (match.hasCaptured(2) && !match.captured(2).isEmpty()) {
        const int first = match.captured(2).toInt();
        if (match.hasCaptured(3) && !match.captured(3).isEmpty()) {
            type.Precision = first;
            type.Scale = match.captured(3).toInt();
        } else if (type.Name.contains(QLatin1String("DEC")) || type.Name.contains(QLatin1String("NUM"))) {
            type.Precision = first;
            type.Scale = 0;
        } else {
            type.Length = first;
        }
    }
    return type;
}

TFieldType SqliteFieldType(const TSqliteDeclaredType& type)
{
    const QString& name = type.Name;
    // A column without a declared type has BLOB affinity in SQLite.
    if (name.isEmpty())
        return TFieldType::ftBlob;
    if (name == QLatin1String("DATE"))
        return TFieldType::ftDate;
    if (name == QLatin1String("TIME"))
        return TFieldType::ftTime;
    if (name == QLatin1String("DATETIME") || name.startsWith(QLatin1String("TIMESTAMP")))
        return TFieldType::ftDateTime;
    // Tested before INT; any name holding INT, "POINT" included, is an integer type.
    if (name.startsWith(QLatin1String("BOOL")))
        return TFieldType::ftBoolean;
    if (name.contains(QLatin1String("INT"))) {
        // "BIGINT" and "INT8" are 64-bit; "SMALLINT", "TINYINT" and "INT2" small.
        if (name.contains(QLatin1String("BIG")) || name == QLatin1String("INT8"))
            return TFieldType::ftLargeint;
        if (name.contains(QLatin1String("SMALL")) || name.contains(QLatin1String("TINY")) || name == QLatin1String("INT2"))
            return TFieldType::ftSmallint;
        return TFieldType::ftInteger;
    }
    if (name == QLatin1String("TEXT") || name.contains(QLatin1String("CLOB")))
        return TFieldType::ftMemo;
    // Tested before the general CHAR test, which "NVARCHAR" would also pass.
    if (name.startsWith(QLatin1String("NCHAR")) || name.startsWith(QLatin1String("NVARCHAR"))
        || name.startsWith(QLatin1String("NATIONAL")))
        return TFieldType::ftWideString;
    // Only the bare names are fixed-length; "VARCHAR" and "CHARACTER VARYING" fall to the next
    // test.
    if (name == QLatin1String("CHAR") || name == QLatin1String("CHARACTER"))
        return TFieldType::ftFixedChar;
    if (name.contains(QLatin1String("CHAR")))
        return TFieldType::ftString;
    if (name.contains(QLatin1String("BLOB")))
        return TFieldType::ftBlob;
    if (name.contains(QLatin1String("REAL")) || name.contains(QLatin1String("FLOA")) || name.contains(QLatin1String("DOUB")))
        return TFieldType::ftFloat;
    // Precision and scale may be empty, as for a bare "DECIMAL".
    if (name.contains(QLatin1String("DEC")) || name.contains(QLatin1String("NUM")))
        return NumericFieldType(type.Precision, type.Scale);
    // Any other name, such as "UUID", is read as a string.
    return TFieldType::ftString;
}

TFieldType SqliteStorageFieldType(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER:
        // SQLite integers can use all 64 bits.
        return TFieldType::ftLargeint;
    case SQLITE_FLOAT:
        return TFieldType::ftFloat;
    case SQLITE_BLOB:
        return TFieldType::ftBlob;
    default:
        // SQLITE_TEXT and SQLITE_NULL both give a string.
        return TFieldType::ftString;
    }
}

}  // namespace quillmar

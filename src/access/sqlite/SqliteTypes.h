#pragma once

#include "access/FieldType.h"

#include <QString>

#include <optional>

namespace quillmar {

// A column's declared type split up: "NUMERIC(10, 2)" is NUMERIC with
// precision 10 and scale 2; "VARCHAR(50)" is VARCHAR with length 50.
struct TSqliteDeclaredType {
    QString Name;  // upper case, blanks between words kept single
    std::optional<int> Length;
    std::optional<int> Precision;
    std::optional<int> Scale;
};

TSqliteDeclaredType ParseSqliteDeclaredType(const QString& declared);

// The field type of a declared column type, after SQLite's own affinity
// rules, refined by the usual type names (DATE, BOOLEAN, VARCHAR, ...).
TFieldType SqliteFieldType(const TSqliteDeclaredType& type);

// The field type of a value without a declared type (an expression), by
// its storage class (SQLITE_INTEGER, ...).
TFieldType SqliteStorageFieldType(int storageClass);

}  // namespace quillmar

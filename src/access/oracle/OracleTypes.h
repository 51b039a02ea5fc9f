#pragma once

#include "access/FieldType.h"
#include "access/oracle/OciApi.h"

#include <QByteArray>
#include <QDateTime>

namespace quillmar {

// What a describe tells of a result column.
struct TOracleColumnInfo {
    oci::ub2 ColumnType = 0;  // oci::column::...
    oci::ub2 DataSize = 0;    // bytes
    oci::ub2 CharSize = 0;    // characters of character columns
    oci::sb2 Precision = 0;
    oci::sb1 Scale = 0;
    bool National = false;    // NCHAR, NVARCHAR2, NCLOB
};

TFieldType OracleFieldType(const TOracleColumnInfo& column);

// How a column is fetched: the external type and the buffer size per row.
// Large objects come as locators (size 0 here).
struct TOracleDefine {
    oci::ub2 ExternalType = oci::SQLT_CHR;
    int BufferSize = 0;
};
TOracleDefine OracleDefineFor(const TOracleColumnInfo& column, TFieldType type);

// The 7-byte DATE form: century and year plus 100, month, day, hours,
// minutes and seconds plus 1.
QByteArray OracleDateBytes(const QDateTime& moment);
QDateTime OracleDateFromBytes(const unsigned char* bytes);

}  // namespace quillmar

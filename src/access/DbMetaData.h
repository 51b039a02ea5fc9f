#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmar {

// Which objects a metadata request is about. An empty Schema means the
// connection's current schema (SQLite has none and ignores it); an empty
// TableName means every table; TableType is "TABLE", "VIEW" or empty for
// both.
struct TMetaRestrictions {
    QString Schema;
    QString TableName;
    QString TableType;
};

// A table or view (TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE).
struct TMetaTable {
    QString Schema;
    QString TableName;
    QString TableType;  // "TABLE" or "VIEW"
};

// A column of a table or view, in column order.
struct TMetaColumn {
    QString Schema;
    QString TableName;
    QString ColumnName;
    int Position = 0;                    // 1-based
    QString DataType;                    // DATA_TYPE as the server names it, without sizes
    std::optional<int> DataLength;       // DATA_LENGTH: declared characters or bytes
    std::optional<int> DataPrecision;    // DATA_PRECISION
    std::optional<int> DataScale;        // DATA_SCALE
    bool Nullable = true;                // NULLABLE
    QString DefaultValue;                // DEFAULT_VALUE as stored, empty when none
};

// An index of a table (INDEX_NAME, UNIQUE); primary keys and unique
// constraints appear through the indexes that enforce them.
struct TMetaIndex {
    QString Schema;
    QString TableName;
    QString IndexName;
    bool Unique = false;
};

// A column of an index, in key order.
struct TMetaIndexColumn {
    QString Schema;
    QString TableName;
    QString IndexName;
    QString ColumnName;
    int Position = 0;  // 1-based
};

// The structure of a database as its catalogue tells it. Names given as
// restrictions are bound as parameters, never spliced into the catalogue
// query, and compare as the server compares names.
class TDbMetaData {
public:
    virtual ~TDbMetaData() = default;

    virtual QList<TMetaTable> GetTables(const TMetaRestrictions& restrictions) = 0;
    virtual QList<TMetaColumn> GetColumns(const TMetaRestrictions& restrictions) = 0;
    virtual QList<TMetaIndex> GetIndexes(const TMetaRestrictions& restrictions) = 0;
    virtual QList<TMetaIndexColumn> GetIndexColumns(const TMetaRestrictions& restrictions) = 0;
    // The primary key columns of the restrictions' one table, in key
    // order, where a kind keeps a primary key without an index (SQLite's
    // integer primary key, the rowid); empty elsewhere, where the key's
    // index tells it.
    virtual QStringList GetUnindexedPrimaryKey(const TMetaRestrictions& /*restrictions*/) { return {}; }
};

}  // namespace quillmar

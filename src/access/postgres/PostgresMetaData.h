#pragma once

#include "access/DbMetaData.h"

namespace quillmar {

class TPostgresConnection;

// PostgreSQL's catalogue: information_schema for tables and columns,
// pg_index for indexes. An empty schema is the session's current_schema().
class TPostgresMetaData : public TDbMetaData {
public:
    explicit TPostgresMetaData(TPostgresConnection& connection) : FConnection(connection) {}

    QList<TMetaTable> GetTables(const TMetaRestrictions& restrictions) override;
    QList<TMetaColumn> GetColumns(const TMetaRestrictions& restrictions) override;
    QList<TMetaIndex> GetIndexes(const TMetaRestrictions& restrictions) override;
    QList<TMetaIndexColumn> GetIndexColumns(const TMetaRestrictions& restrictions) override;

private:
    TPostgresConnection& FConnection;
};

}  // namespace quillmar

#pragma once

#include "access/DbMetaData.h"

namespace quillmar {

class TOracleConnection;

// Oracle's catalogue views ALL_TABLES, ALL_VIEWS, ALL_TAB_COLUMNS,
// ALL_INDEXES and ALL_IND_COLUMNS. An empty schema is the session's
// CURRENT_SCHEMA.
class TOracleMetaData : public TDbMetaData {
public:
    explicit TOracleMetaData(TOracleConnection& connection) : FConnection(connection) {}

    QList<TMetaTable> GetTables(const TMetaRestrictions& restrictions) override;
    QList<TMetaColumn> GetColumns(const TMetaRestrictions& restrictions) override;
    QList<TMetaIndex> GetIndexes(const TMetaRestrictions& restrictions) override;
    QList<TMetaIndexColumn> GetIndexColumns(const TMetaRestrictions& restrictions) override;

private:
    TOracleConnection& FConnection;
};

}  // namespace quillmar

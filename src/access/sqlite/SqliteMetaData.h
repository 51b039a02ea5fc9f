#pragma once

#include "access/DbMetaData.h"

namespace quillmar {

class TSqliteConnection;

// SQLite's catalogue: sqlite_master and the table_info, index_list and
// index_info pragmas. Schema restrictions are ignored; internal sqlite_
// tables are left out.
class TSqliteMetaData : public TDbMetaData {
public:
    explicit TSqliteMetaData(TSqliteConnection& connection) : FConnection(connection) {}

    QList<TMetaTable> GetTables(const TMetaRestrictions& restrictions) override;
    QList<TMetaColumn> GetColumns(const TMetaRestrictions& restrictions) override;
    QList<TMetaIndex> GetIndexes(const TMetaRestrictions& restrictions) override;
    QList<TMetaIndexColumn> GetIndexColumns(const TMetaRestrictions& restrictions) override;
    QStringList GetUnindexedPrimaryKey(const TMetaRestrictions& restrictions) override;

private:
    TSqliteConnection& FConnection;
};

}  // namespace quillmar

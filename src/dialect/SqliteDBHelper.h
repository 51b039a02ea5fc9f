#pragma once

#include "dialect/DBHelper.h"

namespace quillmar {

// SQLite: upsert as INSERT ... ON CONFLICT (key) DO UPDATE, which needs a
// primary key or unique index on the key column; dates bound as ISO 8601
// text computed before binding (SQLite has no date type); no TRUNCATE.
class TSqliteDBHelper : public TDBHelper {
public:
    QString BuildMerge(const QString& schema, const QString& table, const QStringList& valueExpressions,
                       const QStringList& columns, const QString& key) const override;
    bool UsesDateFunction() const override;
    // Each commit syncs the file several times; a long transaction keeps
    // the disk's wait out of the load.
    int CommitInterval() const override;
    QString ConnectionTestQuery() const override;
    QString LimitRows(const QString& query, int rowCount) const override;
    QString TruncateStatement(const QString& qualifiedTable) const override;
    QString CharacterExpression(char16_t code) const override;
    bool HasSchemas() const override;
};

}  // namespace quillmar

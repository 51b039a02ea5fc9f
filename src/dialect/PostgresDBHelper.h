#pragma once

#include "dialect/DBHelper.h"

namespace quillmar {

// PostgreSQL (15 and later): upsert as MERGE against a one-row source, so
// that it needs no unique index on the key; dates bound as ISO 8601 text,
// which the server reads as the column's own date or timestamp type.
// Upper-case names are folded as the server folds unquoted names.
class TPostgresDBHelper : public TDBHelper {
public:
    QString QuoteName(const QString& name) const override;
    QString BuildMerge(const QString& schema, const QString& table, const QStringList& valueExpressions,
                       const QStringList& columns, const QString& key) const override;
    bool UsesDateFunction() const override;
    // Rows go in pipelined groups: one round trip a group, not a row.
    int WriteGroupSize() const override;
    QString CopyStatement(const QString& qualifiedTable, const QString& quotedColumns) const override;
    QString ConnectionTestQuery() const override;
    QString LimitRows(const QString& query, int rowCount) const override;
    QString BlobTypeName() const override;
    QString ClobTypeName() const override;
    QString CharacterExpression(char16_t code) const override;
    // PostgreSQL has a boolean type that takes no integers.
    QString BooleanLiteral(int flag) const override;
    QString FoldName(const QString& name) const override;
};

}  // namespace quillmar

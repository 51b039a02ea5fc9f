#pragma once

#include "schema/TableCreator.h"

namespace quillmar {

// Oracle: names of at most 30 characters in upper case, index names unique
// per schema (so they carry the table's name), SYSDATE and CURRENT_TIMESTAMP
// defaults for date and time-stamp columns, no auto-increment columns.
class TOracleTableCreator final : public TTableCreator {
public:
    TOracleTableCreator() { Initialize(); }

    bool IndexNamesPerTable() const override { return false; }
    int MaxTableNameLength() const override { return 30; }
    int MaxFieldNameLength() const override { return 30; }
    QString NormalizeCase(const QString& name) const override { return name.toUpper(); }

protected:
    std::unique_ptr<TDBHelper> CreateDialect() const override;
    QString GetDefaultClause() const override;
    QString GetAutoIncrementClause() const override { return {}; }
    QStringList FillTypeNames() const override;
    QString OwnDefaultType() const override { return QStringLiteral("nvarchar2(255)"); }
    QStringList FillLobTypes() const override;
    // The setting is Oracle's own: any type text serves.
    bool AcceptsConfiguredDefaultType(const QString& /*typeText*/) const override { return true; }
};

}  // namespace quillmar

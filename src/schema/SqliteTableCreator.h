#pragma once

#include "schema/TableCreator.h"

namespace quillmar {

// SQLite: names kept as written, index names unique per database file (so
// they carry the table's name), auto-increment only as the integer primary
// key, CURRENT_TIMESTAMP style defaults.
class TSqliteTableCreator final : public TTableCreator {
public:
    TSqliteTableCreator() { Initialize(); }

    bool IndexNamesPerTable() const override { return false; }
    bool SupportsAutoIncrement() const override { return true; }

protected:
    std::unique_ptr<TDBHelper> CreateDialect() const override;
    QString GetDefaultClause() const override;
    // SQLite's AUTOINCREMENT belongs to an "integer primary key" column, so
    // the clause makes the column the key itself.
    QString GetAutoIncrementClause() const override { return QStringLiteral(" primary key autoincrement"); }
    QStringList FillTypeNames() const override;
    QString OwnDefaultType() const override { return QStringLiteral("varchar(255)"); }
    QStringList FillLobTypes() const override { return {QStringLiteral("blob"), QStringLiteral("text")}; }
};

}  // namespace quillmar

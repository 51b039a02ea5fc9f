#pragma once

#include "schema/DBDictionary.h"

namespace quillmar {

// SQLite has no schemas: the file is the database.
class TSqliteDBDictionary : public TUniDBDictionary {
public:
    void GetPrimaryKeys(const QString& schema, const QString& table, TTableInfo& info) override;
    QStringList GetSchemas() override { return {}; }
    QString GetCurrentSchema() override { return {}; }
};

}  // namespace quillmar

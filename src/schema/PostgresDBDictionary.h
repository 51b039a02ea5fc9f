#pragma once

#include "schema/DBDictionary.h"

namespace quillmar {

// PostgreSQL: schemas are namespaces; the current one is the first of the
// search path that exists. Names are looked up as the server stores them.
class TPostgresDBDictionary : public TUniDBDictionary {
public:
    QString NormalizeName(const QString& name) const override;
    void GetPrimaryKeys(const QString& schema, const QString& table, TTableInfo& info) override;
    QStringList GetSchemas() override;
    QString GetCurrentSchema() override;
};

}  // namespace quillmar

#pragma once

#include "schema/DBDictionary.h"

namespace quillmar {

// The Oracle dictionary reads the server's ALL_ and USER_ views.
class TOracleDBDictionary : public TUniDBDictionary {
public:
    QStringList GetSchemas() override;
    QString GetCurrentSchema() override;
    TNameValueList GetDBFieldTypes(const QString& schema, const QString& table) override;
    std::unique_ptr<TTableInfo> GetTableInfo(const QString& schema, const QString& table) override;
};

// The statements the Oracle dictionary runs. Names are trimmed, unquoted
// when given in double quotes, and placed between single quotes with inner
// single quotes doubled, so no name can change what a statement does.
namespace oracle_dictionary_sql {
QString Schemas();
QString CurrentSchema();
QString FieldTypes(const QString& schema, const QString& table);
QString Columns(const QString& schema, const QString& table);
QString Indexes(const QString& schema, const QString& table);
QString PrimaryKey(const QString& schema, const QString& table);
}  // namespace oracle_dictionary_sql

}  // namespace quillmar

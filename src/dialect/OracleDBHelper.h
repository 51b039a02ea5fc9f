#pragma once

#include "dialect/DBHelper.h"

namespace quillmar {

// Oracle: MERGE ... USING dual, to_date / to_timestamp / to_timestamp_tz
// around bound date texts, sysdate, ROWNUM limits, to_char formatting.
class TOracleDBHelper : public TDBHelper {
public:
    QString BuildMerge(const QString& schema, const QString& table, const QStringList& valueExpressions,
                       const QStringList& columns, const QString& key) const override;
    QString CurrentDateKeyword() const override;
    bool UsesDateFunction() const override;
    // Array DML: the rows of one execution, config.ini's [Oracle] ArraySize.
    int WriteGroupSize() const override;
    QString GetStringToDateFunction(TFieldType fieldType) const override;
    QString ConnectionTestQuery() const override;
    QString LimitRows(const QString& query, int rowCount) const override;
    QString FormatDateColumn(const QString& column, const QString& format) const override;
    QString FormatNumberColumn(const QString& column, const QString& format) const override;
    bool CanCountRows(const TDbConnection& connection, const QString& query) const override;
    bool ScriptSubstitutesAmpersands() const override;
    // OCI takes large objects through locators set up per execution.
    bool PreparesLobStatementsOnce() const override;
};

}  // namespace quillmar

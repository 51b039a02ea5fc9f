/*
 * Supplies the SQLite parts of the table builder: its dialect, the DEFAULT clause of the column
 * being built, and the offered types.
 */
#include "schema/SqliteTableCreator.h"

#include "dialect/SqliteDBHelper.h"
#include "schema/DefaultValueText.h"
#include "schema/DelphiFieldTypeMap.h"

namespace quillmar {

std::unique_ptr<TDBHelper> TSqliteTableCreator::CreateDialect() const
{
    return std::make_unique<TSqliteDBHelper>();
}

QString TSqliteTableCreator::GetDefaultClause() const
{
    const QString value = Field().DefaultValue;
    // Only these three date and time keywords go in unquoted.
    const QString keyword = MatchingKeyword(
        value, {QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIME")});
    if (!keyword.isEmpty())
        return QStringLiteral(" DEFAULT ") + keyword + QLatin1Char(' ');
    // bool columns store "true" and "false" as 1 and 0. Other values fall through to the
    // number-or-literal rule, so "abc" becomes a single-quoted literal escaped by the dialect.
    if (Field().TypeText.startsWith(QLatin1String("bool"), Qt::CaseInsensitive)) {
        if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" DEFAULT 1 ");
        if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" DEFAULT 0 ");
    }
    return QStringLiteral(" DEFAULT ") + (IsNumberLiteral(value) ? value : QuotedLiteral(value)) + QLatin1Char(' ');
}

QStringList TSqliteTableCreator::FillTypeNames() const
{
    return OfferedTypeNames(QStringLiteral("SQLite"));
}

}  // namespace quillmar

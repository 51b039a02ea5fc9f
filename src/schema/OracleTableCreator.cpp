/*
 * Supplies the Oracle parts of the generic table builder: the Oracle dialect object, the DEFAULT
 * clause of the column being built, and the offered and large-object type lists. The base class
 * calls GetDefaultClause while it writes each column line, so Field() holds that column's type and
 * default text.
 */
#include "schema/OracleTableCreator.h"

#include "dialect/OracleDBHelper.h"
#include "schema/DefaultValueText.h"
#include "schema/DelphiFieldTypeMap.h"

namespace quillmar {

std::unique_ptr<TDBHelper> TOracleTableCreator::CreateDialect() const
{
    return std::make_unique<TOracleDBHelper>();
}

QString TOracleTableCreator::GetDefaultClause() const
{
    const QString type = Field().TypeText;
    const QString value = Field().DefaultValue;
    // Date columns always default to sysdate and time-stamp columns to CURRENT_TIMESTAMP, whatever
    // the stored default text says.
    if (type.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" DEFAULT sysdate ");
    if (type.contains(QLatin1String("timestamp"), Qt::CaseInsensitive))
        return QStringLiteral(" DEFAULT CURRENT_TIMESTAMP ");
    // A number(1) column takes "true" as 1 and "false" as 0, case ignored, so "False" gives "
    // DEFAULT 0 ".
    if (type.compare(QLatin1String("number(1)"), Qt::CaseInsensitive) == 0) {
        if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" DEFAULT 0 ");
        if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" DEFAULT 1 ");
        // Only a number goes in bare; any other text stays a literal.
        return QStringLiteral(" DEFAULT ") + (IsNumberLiteral(value) ? value : QuotedLiteral(value)) + QLatin1Char(' ');
    }
    return QStringLiteral(" DEFAULT ") + QuotedLiteral(value) + QLatin1Char(' ');
}

QStringList TOracleTableCreator::FillTypeNames() const
{
    return OfferedTypeNames(QStringLiteral("Oracle"));
}

QStringList TOracleTableCreator::FillLobTypes() const
{
    return {QStringLiteral("blob"), QStringLiteral("clob"), QStringLiteral("long"), QStringLiteral("long raw"),
            QStringLiteral("nclob")};
}

}  // namespace quillmar

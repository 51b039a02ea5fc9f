/*
 * Supplies the PostgreSQL parts of the table builder: its dialect, the DEFAULT clause of the
 * current column, name fitting measured in bytes, and the offered types.
 */
#include "schema/PostgresTableCreator.h"

#include "dialect/PostgresDBHelper.h"
#include "schema/DefaultValueText.h"
#include "schema/DelphiFieldTypeMap.h"

namespace quillmar {

std::unique_ptr<TDBHelper> TPostgresTableCreator::CreateDialect() const
{
    return std::make_unique<TPostgresDBHelper>();
}

QString TPostgresTableCreator::GetDefaultClause() const
{
    const QString value = Field().DefaultValue;
    // A default that names one of these time functions goes in as the keyword MatchingKeyword
    // returns, not as a quoted string.
    const QString keyword = MatchingKeyword(value, {QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("CURRENT_DATE"),
                                                    QStringLiteral("CURRENT_TIME"), QStringLiteral("LOCALTIMESTAMP"),
                                                    QStringLiteral("LOCALTIME"), QStringLiteral("now()")});
    if (!keyword.isEmpty())
        return QStringLiteral(" DEFAULT ") + keyword + QLatin1Char(' ');
    // For bool columns, true and false become keywords; any other value falls through to the
    // number-or-literal rule below.
    if (Field().TypeText.startsWith(QLatin1String("bool"), Qt::CaseInsensitive)) {
        if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" DEFAULT true ");
        if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" DEFAULT false ");
    }
    return QStringLiteral(" DEFAULT ") + (IsNumberLiteral(value) ? value : QuotedLiteral(value)) + QLatin1Char(' ');
}

QString TPostgresTableCreator::FitName(const QString& name, int maxLength) const
{
    // Cuts by characters first, then drops characters until the UTF-8 form fits maxLength bytes,
    // taking a surrogate pair whole. For example, 63 two-byte letters at limit 63 end as 31
    // letters (62 bytes).
    QString fitted = name.left(maxLength);
    // Never half a surrogate pair.
    if (!fitted.isEmpty() && fitted.back().isHighSurrogate())
        fitted.chop(1);
    while (fitted.toUtf8().size() > maxLength)
        fitted.chop(fitted.size() >= 2 && fitted.back().isLowSurrogate() ? 2 : 1);
    return fitted;
}

QStringList TPostgresTableCreator::FillTypeNames() const
{
    return OfferedTypeNames(QStringLiteral("PostgreSQL"));
}

}  // namespace quillmar

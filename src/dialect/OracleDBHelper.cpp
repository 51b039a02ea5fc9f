/*
 * Supplies Oracle's dialect. The upsert is a MERGE against dual built from TMergeParts, bound date
 * texts go through to_date, to_timestamp or to_timestamp_tz, and row limits become a ROWNUM
 * condition. Formatted columns are wrapped in to_char calls. Write groups are sized from
 * configuration, pivot queries are not counted, and large-object inserts are prepared again for
 * every row.
 */
#include "dialect/OracleDBHelper.h"

#include "foundation/Config.h"

namespace quillmar {

namespace {

// This is the line break placed between the clauses of a MERGE text.
const QString CRLF = QStringLiteral("\r\n");

// A format model goes into SQL inside single quotes.
QString ToCharCall(const TDBHelper& helper, const QString& pattern, const QString& column, const QString& format)
{
    const QString quoted = helper.QuoteName(column);
    // Both %1 and %3 receive the quoted column, so the formatted value keeps the column's name as
    // its alias. For example, created_at with YYYY-MM-DD gives to_char("created_at",'YYYY-MM-DD')
    // "created_at". Any quote in the format is doubled.
    return pattern.arg(quoted, helper.EscapeString(format), quoted);
}

}  // namespace

QString TOracleDBHelper::BuildMerge(const QString& schema, const QString& table, const QStringList& valueExpressions,
                                    const QStringList& columns, const QString& key) const
{
    const TMergeParts parts(*this, valueExpressions, columns, key);
    // The ON condition compares the key column with the row's own value expression. For example,
    // key id gives MERGE INTO "t" USING dual ON ("id"=:id).
    QString text = QStringLiteral("MERGE INTO ") + QualifiedName(schema, table) + QStringLiteral(" USING dual ON (")
                   + parts.KeyCondition + QLatin1Char(')') + CRLF;
    // Only the key mapped: nothing to update, so no WHEN MATCHED branch
    // (an empty SET list is not SQL).
    if (!parts.Updates.isEmpty())
        text += QStringLiteral("WHEN MATCHED THEN UPDATE SET ") + parts.Updates.join(QLatin1Char(',')) + CRLF;
    return text + QStringLiteral("WHEN NOT MATCHED THEN INSERT (") + parts.InsertList + QLatin1Char(')') + CRLF
           + QStringLiteral("VALUES (") + parts.ValuesList + QLatin1Char(')');
}

QString TOracleDBHelper::CurrentDateKeyword() const
{
    return QStringLiteral("sysdate");
}

int TOracleDBHelper::WriteGroupSize() const
{
    return TConfig::OracleArraySize();
}

bool TOracleDBHelper::UsesDateFunction() const
{
    return true;
}

QString TOracleDBHelper::GetStringToDateFunction(TFieldType fieldType) const
{
    // Timestamps and timestamps with offset each get their own function. Every other field type
    // goes through to_date.
    switch (fieldType) {
    case TFieldType::ftTimeStamp:
        return QStringLiteral("to_timestamp");
    case TFieldType::ftTimeStampOffset:
        return QStringLiteral("to_timestamp_tz");
    default:
        return QStringLiteral("to_date");
    }
}

QString TOracleDBHelper::ConnectionTestQuery() const
{
    return QStringLiteral("select sysdate from dual");
}

QString TOracleDBHelper::LimitRows(const QString& query, int rowCount) const
{
    // A query with its own condition gets the limit as one more condition.
    const bool hasWhere = query.toLower().contains(QLatin1String("where"));
    // The lowered query is searched for "where" anywhere in it. For example, select * from t where
    // a=1 with 5 gives ... where a=1 and ROWNUM <= 5, while select * from t gives select * from t
    // where ROWNUM <= 5.
    return query + (hasWhere ? QStringLiteral(" and") : QStringLiteral(" where")) + QStringLiteral(" ROWNUM <= ")
           + QString::number(rowCount);
}

QString TOracleDBHelper::FormatDateColumn(const QString& column, const QString& format) const
{
    // An empty format or "default", in any case, means the column is selected unformatted.
    if (format.isEmpty() || format.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        return QuoteName(column);
    return ToCharCall(*this, QStringLiteral("to_char(%1,'%2') %3"), column, format);
}

QString TOracleDBHelper::FormatNumberColumn(const QString& column, const QString& format) const
{
    if (format.isEmpty())
        return QuoteName(column);
    // ltrim removes the blank that to_char leaves in front of a number for its sign.
    return ToCharCall(*this, QStringLiteral("ltrim(to_char(%1,'%2')) %3"), column, format);
}

bool TOracleDBHelper::CanCountRows(const TDbConnection& /*connection*/, const QString& query) const
{
    const QString lower = query.toLower();
    // A query containing " pivot" or " unpivot", with the leading blank and in any case, is
    // reported as not countable. Every other query can be counted.
    return !lower.contains(QLatin1String(" pivot")) && !lower.contains(QLatin1String(" unpivot"));
}

bool TOracleDBHelper::PreparesLobStatementsOnce() const
{
    return false;
}

bool TOracleDBHelper::ScriptSubstitutesAmpersands() const
{
    return true;
}

}  // namespace quillmar

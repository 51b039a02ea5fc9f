/*
 * Gives every database kind its default dialect answers: double-quote quoting, single-quote
 * escaping, colon-prefixed parameters, a commit every 1000 rows, one row per write, no bulk copy,
 * no row limit, and columns selected unformatted. Each derived kind overrides only what differs.
 * TMergeParts, QualifiedName and QuoteNameList all go through the virtual QuoteName, so a kind
 * that changes quoting changes every name they assemble.
 */
#include "dialect/DBHelper.h"

#include "foundation/Exceptions.h"

namespace quillmar {

namespace {

// One whole quoted identifier: starts and ends with a double quote, and
// every double quote between them is doubled.
bool IsQuotedIdentifier(const QString& name)
{
    // Under two characters there is no room for both an opening and a closing quote. This check
    // keeps a lone double quote from counting as quoted.
    if (name.size() < 2 || !name.startsWith(QLatin1Char('"')) || !name.endsWith(QLatin1Char('"')))
        return false;
    const QString inner = name.mid(1, name.size() - 2);
    // Removing every doubled quote must leave no quote behind. The inner text a""b passes, while
    // a"b keeps a lone quote and fails, so that name is quoted again. An empty inner text also
    // fails.
    return !inner.isEmpty() && !QString(inner).remove(QLatin1String("\"\"")).contains(QLatin1Char('"'));
}

}  // namespace

QString TDBHelper::QuoteName(const QString& name) const
{
    // Returning a name that is already quoted keeps QuoteName from wrapping the same name twice
    // when it passes through more than once.
    if (IsQuotedIdentifier(name))
        return name;
    QString inner = name;
    // Quotes are doubled before wrapping, so a"b becomes "a""b". The server then reads one
    // identifier with a quote inside it, rather than an end of the name.
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString TDBHelper::EscapeString(const QString& text) const
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('\''), QLatin1String("''"));
}

bool TDBHelper::UsesTransactions() const
{
    return true;
}

int TDBHelper::CommitInterval() const
{
    return 1000;
}

int TDBHelper::WriteGroupSize() const
{
    return 1;
}

QString TDBHelper::CopyStatement(const QString& /*qualifiedTable*/, const QString& /*quotedColumns*/) const
{
    return {};
}

QString TDBHelper::ParamExpression(const QString& paramName, const QString& /*dbType*/) const
{
    return QLatin1Char(':') + paramName;
}

QString TDBHelper::LobParamExpression(const QString& paramName, const QString& /*dbType*/) const
{
    return QLatin1Char(':') + paramName;
}

QString TDBHelper::CurrentDateKeyword() const
{
    return {};
}

QString TDBHelper::GetStringToDateFunction(TFieldType /*fieldType*/) const
{
    // A kind that says it needs a conversion function but keeps this default fails here, at its
    // first date column.
    if (UsesDateFunction())
        throw Exception(QStringLiteral("Class: ") + ClassName() + QStringLiteral(" Should implement GetStringToDateFunction"));
    return {};
}

QString TDBHelper::ConnectionTestQuery() const
{
    return {};
}

QString TDBHelper::LimitRows(const QString& query, int /*rowCount*/) const
{
    return query;
}

QString TDBHelper::FormatDateColumn(const QString& column, const QString& /*format*/) const
{
    // The format is ignored by default, so the column is selected as it stands and only quoted.
    return QuoteName(column);
}

QString TDBHelper::FormatNumberColumn(const QString& column, const QString& /*format*/) const
{
    return QuoteName(column);
}

QString TDBHelper::BlobTypeName() const
{
    return QStringLiteral("BLOB");
}

QString TDBHelper::ClobTypeName() const
{
    return QStringLiteral("CLOB");
}

bool TDBHelper::CanCountRows(const TDbConnection& /*connection*/, const QString& /*query*/) const
{
    return true;
}

QString TDBHelper::TruncateStatement(const QString& qualifiedTable) const
{
    return QStringLiteral("truncate table ") + qualifiedTable;
}

QString TDBHelper::CharacterExpression(char16_t code) const
{
    // The code goes in as a decimal number, so a NUL becomes chr(0).
    return QStringLiteral("chr(%1)").arg(static_cast<int>(code));
}

bool TDBHelper::ScriptSubstitutesAmpersands() const
{
    return false;
}

QString TDBHelper::BooleanLiteral(int flag) const
{
    // The integer itself: 1 gives "1" and 0 gives "0".
    return QString::number(flag);
}

bool TDBHelper::HasSchemas() const
{
    return true;
}

bool TDBHelper::PreparesLobStatementsOnce() const
{
    return true;
}

QString TDBHelper::FoldName(const QString& name) const
{
    return name;
}

TMergeParts::TMergeParts(const TDBHelper& helper, const QStringList& valueExpressions, const QStringList& columns,
                         const QString& key)
    : InsertList(helper.QuoteNameList(columns)), ValuesList(valueExpressions.join(QLatin1Char(',')))
{
    // Columns pair with value expressions by position, and value(i) gives an empty text when there
    // are fewer expressions than columns. For example, columns id,name with key ID and values
    // :id,:name give KeyCondition "id"=:id and Updates ["name"=:name].
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString item = helper.QuoteName(columns[i]) + QLatin1Char('=') + valueExpressions.value(i);
        // The key is matched without regard to case. When no column matches, KeyCondition stays
        // empty; when several match, the last one sets it.
        if (columns[i].compare(key, Qt::CaseInsensitive) == 0)
            KeyCondition = item;
        else
            Updates.append(item);
    }
}

QString TDBHelper::QualifiedName(const QString& schema, const QString& table) const
{
    // Both parts are trimmed before quoting, so " sales " and "orders" give "sales"."orders". A
    // blank schema gives the quoted table alone.
    const QString quotedTable = QuoteName(table.trimmed());
    const QString trimmedSchema = schema.trimmed();
    if (trimmedSchema.isEmpty())
        return quotedTable;
    return QuoteName(trimmedSchema) + QLatin1Char('.') + quotedTable;
}

QString TDBHelper::QuoteNameList(const QStringList& names) const
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names)
        quoted.append(QuoteName(name));
    // Names are joined by commas with no spaces, so a,b becomes "a","b". An empty list gives an
    // empty text.
    return quoted.join(QLatin1Char(','));
}

}  // namespace quillmar

#include "dialect/PostgresDBHelper.h"

#include "access/postgres/PostgresNames.h"

namespace quillmar {

namespace {

const QString CRLF = QStringLiteral("\r\n");

}  // namespace

QString TPostgresDBHelper::QuoteName(const QString& name) const
{
    return TDBHelper::QuoteName(FoldName(name));
}

QString TPostgresDBHelper::BuildMerge(const QString& schema, const QString& table,
                                      const QStringList& valueExpressions, const QStringList& columns,
                                      const QString& key) const
{
    // The one-row source plays the part of Oracle's dual: every value
    // stands where the server infers its type from the target column.
    const TMergeParts parts(*this, valueExpressions, columns, key);
    QString text = QStringLiteral("MERGE INTO ") + QualifiedName(schema, table)
                   + QStringLiteral(" USING (SELECT 1) AS merge_source ON (") + parts.KeyCondition + QLatin1Char(')')
                   + CRLF;
    if (!parts.Updates.isEmpty())
        text += QStringLiteral("WHEN MATCHED THEN UPDATE SET ") + parts.Updates.join(QLatin1Char(',')) + CRLF;
    return text + QStringLiteral("WHEN NOT MATCHED THEN INSERT (") + parts.InsertList + QLatin1Char(')') + CRLF
           + QStringLiteral("VALUES (") + parts.ValuesList + QLatin1Char(')');
}

bool TPostgresDBHelper::UsesDateFunction() const
{
    return false;
}

// The results of a group wait unread until its sync, so they must fit the
// socket buffers: a thousand rows' answers take a few tens of kilobytes.
int TPostgresDBHelper::WriteGroupSize() const
{
    return 1000;
}

QString TPostgresDBHelper::CopyStatement(const QString& qualifiedTable, const QString& quotedColumns) const
{
    return QStringLiteral("copy ") + qualifiedTable + QStringLiteral(" (") + quotedColumns
           + QStringLiteral(") from stdin");
}

QString TPostgresDBHelper::ConnectionTestQuery() const
{
    return QStringLiteral("select 1");
}

QString TPostgresDBHelper::LimitRows(const QString& query, int rowCount) const
{
    return query + QStringLiteral(" limit ") + QString::number(rowCount);
}

QString TPostgresDBHelper::BlobTypeName() const
{
    return QStringLiteral("bytea");
}

QString TPostgresDBHelper::ClobTypeName() const
{
    return QStringLiteral("text");
}

// PostgreSQL text cannot hold a NUL at all.
QString TPostgresDBHelper::CharacterExpression(char16_t code) const
{
    return code == 0 ? QString() : TDBHelper::CharacterExpression(code);
}

QString TPostgresDBHelper::BooleanLiteral(int flag) const
{
    return flag != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

QString TPostgresDBHelper::FoldName(const QString& name) const
{
    return PostgresFoldedName(name);
}

}  // namespace quillmar

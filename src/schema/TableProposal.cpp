/*
 * Turns column names, or name-and-type pairs, into a table description the creator would accept.
 * StarterColumnNames fills in blank names and numbers repeated ones. ProposeTable then normalises
 * each name through the creator and numbers any clash through ProposedColumnName. DescribeTable
 * fills every per-column list, giving each column "0" flags, an empty default, and a type that is
 * never blank. SetPrimaryKey is applied afterwards and also forces NOT NULL.
 */
#include "schema/TableProposal.h"

#include "schema/TableCreator.h"

namespace quillmar {

namespace {

const QString False = QStringLiteral("0");

// Each flag list gets an entry for the new column, so every list holds every column.
void AddColumn(TTableInfo& info, const QString& name, const QString& type)
{
    info.FieldNames << name;
    info.FieldTypes.SetValue(name, type);
    info.NotNulls.SetValue(name, False);
    info.PrimaryKeys.SetValue(name, False);
    info.AutoIncrements.SetValue(name, False);
    info.DefaultValues.SetValue(name, QString());
}

}  // namespace

QStringList StarterColumnNames(const QStringList& names)
{
    QStringList result;
    for (int i = 0; i < names.size(); ++i) {
        QString name = names[i].trimmed();
        if (name.isEmpty())
            name = QStringLiteral("Field_") + QString::number(i);
        // Example: ["id", "", "ID"] gives "id" and "Field_1", and "ID" clashes with "id" when case
        // is ignored, so it becomes "ID_2".
        if (result.contains(name, Qt::CaseInsensitive)) {
            int n = 2;
            while (result.contains(name + QLatin1Char('_') + QString::number(n), Qt::CaseInsensitive))
                ++n;
            name += QLatin1Char('_') + QString::number(n);
        }
        result << name;
    }
    return result;
}

QString ProposedColumnName(const TTableCreator& creator, const QString& name, const QStringList& taken)
{
    // The room left for "_" plus a three-digit counter.
    const int keep = creator.MaxFieldNameLength() - 4;
    QString result = creator.NormalizeFieldName(name);
    // Each round either starts a counter at 001 or raises one already standing right after the
    // stem. With a limit of 10 (keep 6), a taken "ABCDEFGH" becomes "ABCDEF_001", and if that is
    // taken the "001" counts on to "ABCDEF_002". A short taken "ID_001" is not cut, so it gets a
    // new counter: "ID_001_001".
    while (taken.contains(result, Qt::CaseInsensitive)) {
        // The stem is what fits before the counter; a counter already
        // standing there counts on.
        const QString stem = creator.FitName(result, keep);
        int counter = 1;
        if (result.size() > stem.size() && result.at(stem.size()) == QLatin1Char('_'))
            counter = result.mid(stem.size() + 1).toInt() + 1;
        result = stem + QLatin1Char('_') + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'));
    }
    return result;
}

TTableInfo DescribeTable(const QString& schema, const QString& tableName, const TNameValueList& columnTypes,
                         const QString& defaultType)
{
    TTableInfo info;
    info.Schema = schema;
    info.TableName = tableName;
    for (const auto& [column, type] : columnTypes)
        AddColumn(info, column, type.trimmed().isEmpty() ? defaultType : type.trimmed());
    return info;
}

TTableInfo ProposeTable(const TTableCreator& creator, const QString& schema, const QString& tableName,
                        const TNameValueList& columnTypes)
{
    TNameValueList proposed;
    QStringList taken;
    for (const auto& [column, type] : columnTypes) {
        // A name made only of characters the database refuses keeps its place.
        const QString source = creator.NormalizeFieldName(column).isEmpty()
                                   ? QStringLiteral("Field_") + QString::number(taken.size())
                                   : column;
        // Where two names clash (case ignored) after normalising, the later column is the one that
        // gets numbered.
        taken << ProposedColumnName(creator, source, taken);
        proposed.Append(taken.last(), type);
    }
    // Empty types become the creator's default type only here, inside DescribeTable. The table
    // name is normalised but never numbered.
    return DescribeTable(schema, creator.NormalizeTableName(tableName), proposed, creator.DefaultType());
}

TTableInfo ProposeTableFromNames(const TTableCreator& creator, const QString& schema, const QString& tableName,
                                 const QStringList& names)
{
    TNameValueList columns;
    for (const QString& name : StarterColumnNames(names))
        columns.Append(name, QString());
    return ProposeTable(creator, schema, tableName, columns);
}

void SetPrimaryKey(TTableInfo& info, const QString& column)
{
    info.PrimaryKeys.SetValue(column, QStringLiteral("-1"));
    // A primary-key column cannot hold null, so it is marked NOT NULL too.
    info.NotNulls.SetValue(column, QStringLiteral("-1"));
}

}  // namespace quillmar

/*
 * Holds the field map's row logic, free of widgets: it builds rows from source columns, maps them
 * onto table columns, checks a finished map and tests whether a key is mapped.
 */
#include "ui/destination/FieldMapRows.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillmar::ui {

namespace {

QString TableColumnNamed(const QStringList& tableColumns, const QString& name)
{
    // Answers the table's own spelling of the column, or empty when nothing matches.
    for (const QString& column : tableColumns)
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

// Source names from nested JSON carry path separators that table columns
// cannot.
QString WithPathSeparatorsAsUnderscores(QString name)
{
    static const QRegularExpression separators(QStringLiteral("[.:\\\\]"));
    return name.replace(separators, QStringLiteral("_"));
}

}  // namespace

TFieldMapRows NewFieldMapRows(const QStringList& sourceColumns)
{
    TFieldMapRows rows;
    rows.reserve(static_cast<size_t>(sourceColumns.size()));
    for (const QString& column : sourceColumns)
        rows.push_back({true, column, {}, {}, QStringLiteral("NULL"), false});
    return rows;
}

void AutoMapFields(TFieldMapRows& rows, const QStringList& tableColumns)
{
    if (tableColumns.isEmpty() || rows.empty())
        return;
    // Position is used only when the counts are equal. With 3 rows and 3 columns, an unmatched row
    // 1 takes column 1; with 4 columns it stays unmapped.
    const bool byPosition = tableColumns.size() == static_cast<qsizetype>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        TFieldMapRow& row = rows[i];
        const QString name = row.FileColumn.trimmed();
        // Format and NullIf are reset on every row, so earlier edits to them are lost.
        row.Format.clear();
        row.NullIf = QStringLiteral("NULL");
        row.TableField = TableColumnNamed(tableColumns, name);
        if (row.TableField.isEmpty())
            row.TableField = TableColumnNamed(tableColumns, WithPathSeparatorsAsUnderscores(name));
        if (row.TableField.isEmpty() && byPosition)
            row.TableField = tableColumns.at(static_cast<qsizetype>(i));
    }
}

std::optional<TFieldMapProblem> CheckFieldMap(const TFieldMapRows& rows)
{
    const auto included = [](const TFieldMapRow& row) { return row.Include; };
    if (std::none_of(rows.begin(), rows.end(), included))
        return TFieldMapProblem{QStringLiteral("please select table fields."), -1};
    for (size_t j = 0; j < rows.size(); ++j)
        if (rows[j].Include && rows[j].TableField.trimmed().isEmpty())
            return TFieldMapProblem{QStringLiteral("please config field #") + QString::number(j + 1),
                                    static_cast<int>(j)};
    for (size_t j = 0; j < rows.size(); ++j) {
        if (!rows[j].Include)
            continue;
        for (size_t i = 0; i < j; ++i)
            if (rows[i].Include && rows[i].TableField.compare(rows[j].TableField, Qt::CaseInsensitive) == 0)
                return TFieldMapProblem{
                    QStringLiteral("field #%1 should not same as field #%2 please change it.").arg(j + 1).arg(i + 1),
                    static_cast<int>(j)};
    }
    return std::nullopt;
}

bool MapsUpdateKey(const TFieldMapRows& rows, const QString& key)
{
    const QString wanted = key.trimmed();
    return std::any_of(rows.begin(), rows.end(), [&wanted](const TFieldMapRow& row) {
        return row.Include && row.TableField.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace quillmar::ui

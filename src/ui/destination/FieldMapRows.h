#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quillmar::ui {

// One row of the field map: a source column and where it goes.
struct TFieldMapRow {
    bool Include = true;
    QString FileColumn;
    QString TableField;
    QString Format;
    QString NullIf = QStringLiteral("NULL");
    // The per-field flag of the destination's mapped fields; kept as loaded.
    bool Flagged = false;
};

using TFieldMapRows = std::vector<TFieldMapRow>;

// One included row per source column, in source order, none mapped yet.
TFieldMapRows NewFieldMapRows(const QStringList& sourceColumns);

// Maps each row to a table column: the column of the same name (case
// ignored), else of the name with ".", ":" and "\" turned into "_", else,
// when the table has exactly as many columns as there are rows, the column
// at the row's position. Nothing happens without table columns or rows.
void AutoMapFields(TFieldMapRows& rows, const QStringList& tableColumns);

// A check that stops the page: its message and the 0-based row it is
// about, or -1 for the grid as a whole.
struct TFieldMapProblem {
    QString Message;
    int Row = -1;
};

// No row included; an included row without table field; two included rows
// on the same table field (the later one is named first).
std::optional<TFieldMapProblem> CheckFieldMap(const TFieldMapRows& rows);

// Whether an included row writes into the key column (case ignored).
bool MapsUpdateKey(const TFieldMapRows& rows, const QString& key);

}  // namespace quillmar::ui

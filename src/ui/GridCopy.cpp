/*
 * Builds clipboard text from a table model for one selection mode: a single cell, one row, one
 * column under its header, or the whole grid under its headers. Cells give the text of their
 * display data, fields are tab-separated and lines end with CRLF.
 */
#include "ui/GridCopy.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace quillmar::ui {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

QString Cell(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data().toString();
}

QString RecordLine(const QAbstractItemModel& model, int row)
{
    QStringList values;
    for (int column = 0; column < model.columnCount(); ++column)
        values << Cell(model, row, column);
    return values.join(QLatin1Char('\t'));
}

}  // namespace

// Cell and Row add no line end, while Column and All end every line, header included; All on a 2x2
// model gives three lines. All ignores row and column, Row ignores column, and Column ignores row.
QString GridCopyText(const QAbstractItemModel& model, TGridSelectionMode mode, int row, int column)
{
    switch (mode) {
    case TGridSelectionMode::Cell:
        return Cell(model, row, column);
    case TGridSelectionMode::Row:
        return RecordLine(model, row);
    case TGridSelectionMode::Column: {
        QString text = model.headerData(column, Qt::Horizontal).toString() + LineEnd;
        for (int record = 0; record < model.rowCount(); ++record)
            text += Cell(model, record, column) + LineEnd;
        return text;
    }
    case TGridSelectionMode::All: {
        QStringList titles;
        for (int title = 0; title < model.columnCount(); ++title)
            titles << model.headerData(title, Qt::Horizontal).toString();
        QString text = titles.join(QLatin1Char('\t')) + LineEnd;
        for (int record = 0; record < model.rowCount(); ++record)
            text += RecordLine(model, record) + LineEnd;
        return text;
    }
    }
    // Reached only for a mode value outside the four cases.
    return {};
}

}  // namespace quillmar::ui

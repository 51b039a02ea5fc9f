#pragma once

#include <QString>

class QAbstractItemModel;

namespace quillmar::ui {

// What the last click in the result grid chose, and so what Copy gives.
enum class TGridSelectionMode {
    Cell,    // the current cell's value
    Column,  // the column's title, then each value, lines ended by CR LF
    Row,     // the current record's values joined by tabs
    All,     // the titles, then every record, tab-joined, lines ended by CR LF
};

// The text Copy puts on the clipboard for the rows the model holds.
QString GridCopyText(const QAbstractItemModel& model, TGridSelectionMode mode, int row, int column);

}  // namespace quillmar::ui

#pragma once

#include <QTableView>

namespace quillmar::ui {

// The query window's result grid: a row indicator column with the record
// numbers, columns no wider than 200 pixels when a result is shown.
class TPanDBGrid : public QTableView {
public:
    static constexpr int MaxColumnWidth = 200;

    explicit TPanDBGrid(QWidget* parent = nullptr);

    // Sizes the columns to the rows read so far, each at most 200 pixels.
    void LimitColumnWidths();
};

}  // namespace quillmar::ui

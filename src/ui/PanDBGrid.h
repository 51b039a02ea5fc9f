#pragma once

#include "ui/GridCopy.h"

#include <QTableView>

namespace quillmar::ui {

// The query window's result grid: a row indicator column with the record
// numbers, columns no wider than 200 pixels when a result is shown, and
// Copy of a cell, a column, a row or everything, as the last click chose.
class TPanDBGrid : public QTableView {
public:
    static constexpr int MaxColumnWidth = 200;

    explicit TPanDBGrid(QWidget* parent = nullptr);

    // Sizes the columns to the rows read so far, each at most 200 pixels.
    void LimitColumnWidths();

    TGridSelectionMode SelectionMode() const { return FSelectionMode; }
    // Puts the chosen part of the result on the clipboard; a column or
    // everything reads the rest of the result first.
    void CopyToClipboard();
    void ChooseFont();
    // Puts the clipboard's text into the current cell, where it can be
    // edited.
    void PasteFromClipboard();

private:
    void ShowMenu(const QPoint& position);

    TGridSelectionMode FSelectionMode = TGridSelectionMode::Cell;
};

}  // namespace quillmar::ui

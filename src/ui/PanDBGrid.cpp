#include "ui/PanDBGrid.h"

#include <QHeaderView>

namespace quillmar::ui {

TPanDBGrid::TPanDBGrid(QWidget* parent) : QTableView(parent)
{
    verticalHeader()->setMinimumWidth(30);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TPanDBGrid::LimitColumnWidths()
{
    resizeColumnsToContents();
    for (int column = 0; model() && column < model()->columnCount(); ++column)
        if (columnWidth(column) > MaxColumnWidth)
            setColumnWidth(column, MaxColumnWidth);
}

}  // namespace quillmar::ui

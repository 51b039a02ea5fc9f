#pragma once

#include "source/FilterDataReader.h"

namespace quillmar {

// Exposes a range of the inner reader's rows: from StartRow (from 1) on, at
// most MaxRows of them. The conversion loop ends the range by comparing
// RowNo with RowCount, so HasRow and Next pass straight through.
class TPartRowDataReader : public TFilterDataReader {
public:
    TPartRowDataReader(TDataReader& inner, int startRow, int maxRows)
        : TFilterDataReader(inner), FStartRow(startRow), FMaxRows(maxRows) {}

    int StartRow() const { return FStartRow; }
    int MaxRows() const { return FMaxRows; }

    int RowCount() const override;
    void GotoIndex(int n) override { Inner().GotoIndex(n + FStartRow - 1); }
    int RowNo() const override { return Inner().RowNo() - FStartRow + 1; }

private:
    int FStartRow;
    int FMaxRows;
};

}  // namespace quillmar

#pragma once

#include "values/DateFormatParser.h"

#include <QString>

#include <vector>

namespace quillmar {

class TTableStruct;

// Columns whose date format names no notation ("Auto Detect" not resolved
// from a sample, or empty) take the notation of their first value that has
// one, and keep it for the run. Their values are then read in one notation:
// a later value with day and month the other way round is refused by the
// parser's check instead of being read by itself, which would mix 01/02 read
// as 2 January with 31/12 read as 31 December in one column.
//
// Each column's reading is settled once, so that later values cost no
// lookup of its name, its format or its mask.
class TFirstValueDateFormats {
public:
    void Clear() { FColumns.clear(); }

    // How to read a value of the table's column `index`: under the column's
    // format when it names a notation (or asks to detect each record), else
    // under the notation taken from the column's first value with one
    // (logged). Until a value settles it, the column's own format.
    const TDateReading& ReadingFor(TDateFormatParser& parser, const TTableStruct& table, int index,
                                   const QString& value);

private:
    struct TColumn {
        TDateReading Reading;
        bool Settled = false;
    };
    std::vector<TColumn> FColumns;
};

}  // namespace quillmar

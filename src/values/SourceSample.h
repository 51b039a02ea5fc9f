#pragma once

#include "values/SampleRows.h"

#include <QStringList>

namespace quillmar {

class TDataReader;

// What sampling learns from the start of a source.
struct TSourceSample {
    QStringList ColumnNames;
    TSampleRows Rows;
};

// Reads the column names and at most maxRows rows from the start of the
// source, and closes the reader again.
TSourceSample ReadSample(TDataReader& reader, int maxRows = 10);

}  // namespace quillmar

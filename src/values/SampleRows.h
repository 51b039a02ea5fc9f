#pragma once

#include <QStringList>

#include <vector>

namespace quillmar {

// The first rows of a source: one list of value texts per row, by source
// column index.
using TSampleRows = std::vector<QStringList>;

}  // namespace quillmar

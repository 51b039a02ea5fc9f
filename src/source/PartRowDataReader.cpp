#include "source/PartRowDataReader.h"

#include <algorithm>

namespace quillmar {

int TPartRowDataReader::RowCount() const
{
    const int available = Inner().RowCount() + 1 - FStartRow;
    return std::max(0, std::min(available, FMaxRows));
}

}  // namespace quillmar

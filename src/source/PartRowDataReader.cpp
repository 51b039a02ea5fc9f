#include "source/PartRowDataReader.h"

#include <algorithm>

namespace quillmar {

int TPartRowDataReader::RowCount() const
{
    const int inner = Inner().RowCount();
    // Before the inner rows end, the range is as long as it may be.
    if (inner == UnknownRowCount)
        return std::max(0, FMaxRows);
    const qint64 available = qint64(inner) + 1 - FStartRow;
    return static_cast<int>(std::max<qint64>(0, std::min<qint64>(available, FMaxRows)));
}

}  // namespace quillmar

/*
 * Describes the filter by its own class name, followed by the inner reader's description.
 */
#include "source/FilterDataReader.h"

namespace quillmar {

QString TFilterDataReader::DescribeReader() const
{
    return QStringLiteral("FilterDataReader class ") + ClassName() + QStringLiteral("\r\n ")
        + FInner.DescribeReader();
}

}  // namespace quillmar

/*
 * Gives the default behaviour of the row-reader interface: the row number and position text come
 * from the protected counter, and the optional steps fall back to Open or ColumnValue.
 */
#include "source/DataReader.h"

#include "foundation/TypeName.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace quillmar {

int TDataReader::RowNo() const
{
    return RowNumber;
}

QString TDataReader::PositionText() const
{
    // Asked for at every row a run reads ahead: made in one allocation,
    // without a string for the number.
    constexpr std::u16string_view prefix = u" Row ";
    char digits[16];
    // The number is written as ASCII digits, and 16 chars hold any int, sign included; for RowNo
    // 42 the text is 5 + 2 = 7 chars, " Row 42".
    const char* const digitsEnd = std::to_chars(std::begin(digits), std::end(digits), RowNo()).ptr;
    QString text(static_cast<qsizetype>(prefix.size()) + (digitsEnd - digits), Qt::Uninitialized);
    char16_t* const out = std::copy(prefix.begin(), prefix.end(), reinterpret_cast<char16_t*>(text.data()));
    std::copy(static_cast<const char*>(digits), digitsEnd, out);
    return text;
}

bool TDataReader::HasColumnNames() const
{
    return FHasColumnNames;
}

QString TDataReader::DescribeReader() const
{
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n Desc: ")
        + Description();
}

void TDataReader::Reopen()
{
    Open();
}

// The requested size is ignored here, so the whole source opens.
void TDataReader::OpenSample(int /*rowCount*/)
{
    Open();
}

QString TDataReader::FilteredValue(int index) const
{
    return ColumnValue(index);
}

bool TDataReader::IsSequential() const
{
    return false;
}

QString TDataReader::ClassName() const
{
    return DynamicTypeNameOf(*this);
}

}  // namespace quillmar

#include "source/DataReader.h"

#include "foundation/TypeName.h"

namespace quillmar {

int TDataReader::RowNo() const
{
    return RowNumber;
}

QString TDataReader::PositionText() const
{
    return QStringLiteral(" Row ") + QString::number(RowNo());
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

/*
 * Supplies the default behaviour of the reader base class. Reopen and OpenSample just call Open,
 * the filtered value is the raw column value, a reader is not sequential, and the position text
 * names the current row. ClassName names the dynamic type through a file-local copy of the
 * demangling helper. DescribeReader joins that name with Description for log lines.
 */
#include "json/DataReader.h"

#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace quillmar {

namespace {

// The dynamic type's name as written in the source, without namespaces:
// log lines name the concrete reader class.
QString UnqualifiedTypeName(const std::type_info& type)
{
    QString name;
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw mangled name is kept rather than the empty text.
    name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
#else
    name = QString::fromLatin1(type.name());
    if (name.startsWith(QLatin1String("class ")))
        name.remove(0, 6);
    else if (name.startsWith(QLatin1String("struct ")))
        name.remove(0, 7);
#endif
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

}  // namespace

int TDataReader::RowNo() const
{
    return RowNumber;
}

QString TDataReader::PositionText() const
{
    // With row 12 this gives " Row 12", leading space included.
    return QStringLiteral(" Row ") + QString::number(RowNo());
}

bool TDataReader::HasColumnNames() const
{
    return FHasColumnNames;
}

QString TDataReader::DescribeReader() const
{
    // The "\r\n" puts the description on its own line: "DataReader class <class>", then " Desc: "
    // and the description.
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n Desc: ")
        + Description();
}

void TDataReader::Reopen()
{
    Open();
}

void TDataReader::OpenSample(int /*rowCount*/)
{
    // The row count is ignored, so OpenSample opens exactly as Open does unless a subclass
    // overrides it.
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
    // For a polymorphic class, typeid on *this gives the most-derived type, so a subclass reports
    // its own name.
    return UnqualifiedTypeName(typeid(*this));
}

}  // namespace quillmar

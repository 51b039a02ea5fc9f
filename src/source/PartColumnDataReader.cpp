/*
 * Parses the column map once into inner indices and forwards each column call through it, so
 * exposed column i reads inner column map[i]. The adapter keeps at most one such reader alive.
 */
#include "source/PartColumnDataReader.h"

#include "foundation/Exceptions.h"

namespace quillmar {

TPartColumnDataReader::TPartColumnDataReader(TDataReader& inner, const QStringList& columnMap)
    : TFilterDataReader(inner)
{
    FColumnMap.reserve(static_cast<size_t>(columnMap.size()));
    for (const QString& entry : columnMap) {
        bool ok = false;
        // Blanks around a number are allowed, so " 3 " gives 3; any other text throws, so a bad
        // map fails at construction rather than on a read.
        const int index = entry.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(entry));
        FColumnMap.push_back(index);
    }
}

// The map's at() throws std::out_of_range for an index outside the map; any negative entry, not
// only -1, reads empty.
QString TPartColumnDataReader::ColumnName(int index) const
{
    const int inner = InnerIndex(index);
    return inner < 0 ? QString() : Inner().ColumnName(inner);
}

QString TPartColumnDataReader::ColumnValue(int index) const
{
    const int inner = InnerIndex(index);
    return inner < 0 ? QString() : Inner().ColumnValue(inner);
}

QString TPartColumnDataReader::FilteredValue(int index) const
{
    const int inner = InnerIndex(index);
    return inner < 0 ? QString() : Inner().FilteredValue(inner);
}

std::optional<QStringView> TPartColumnDataReader::ColumnValueView(int index) const
{
    const int inner = InnerIndex(index);
    // An empty view, not nullopt, so an unmapped column reads as a present empty value.
    return inner < 0 ? std::optional<QStringView>(QStringView()) : Inner().ColumnValueView(inner);
}

TPartColumnDataReader& TPartColumnDataReaderAdapter::Wrap(TDataReader& inner,
                                                          const QStringList& columnMap)
{
    // The old reader is freed before the new one is built; references returned by an earlier Wrap
    // are invalid after this call.
    FReader.reset();
    FReader = std::make_unique<TPartColumnDataReader>(inner, columnMap);
    return *FReader;
}

}  // namespace quillmar

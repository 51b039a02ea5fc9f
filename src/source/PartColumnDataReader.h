#pragma once

#include "source/FilterDataReader.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace quillmar {

// Exposes a chosen subset of the inner reader's columns in a chosen order.
// Each entry of the column map is the index of an inner column, or -1 for a
// column that always reads empty.
class TPartColumnDataReader : public TFilterDataReader {
public:
    // The map holds decimal texts, as the source options keep it.
    TPartColumnDataReader(TDataReader& inner, const QStringList& columnMap);

    int ColumnCount() const override { return static_cast<int>(FColumnMap.size()); }
    QString ColumnName(int index) const override;
    QString ColumnValue(int index) const override;
    QString FilteredValue(int index) const override;
    std::optional<QStringView> ColumnValueView(int index) const override;

private:
    // The inner index behind an exposed column; -1 when it has none.
    int InnerIndex(int index) const { return FColumnMap.at(static_cast<size_t>(index)); }

    std::vector<int> FColumnMap;
};

// Holds the one column-subset reader of a source options object; a new
// Wrap replaces (and frees) the previous one.
class TPartColumnDataReaderAdapter {
public:
    TPartColumnDataReader& Wrap(TDataReader& inner, const QStringList& columnMap);

private:
    std::unique_ptr<TPartColumnDataReader> FReader;
};

}  // namespace quillmar

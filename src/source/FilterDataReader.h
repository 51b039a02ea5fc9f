#pragma once

#include "source/DataReader.h"

namespace quillmar {

// Wraps another reader and passes every call through, so that subclasses
// can change one aspect (a column subset, a row range) of a source. The
// inner reader belongs to whoever created it (the source options).
class TFilterDataReader : public TDataReader {
public:
    explicit TFilterDataReader(TDataReader& inner) : FInner(inner) {}

    int RowNo() const override { return FInner.RowNo(); }
    QString PositionText() const override { return FInner.PositionText(); }
    bool HasColumnNames() const override { return FInner.HasColumnNames(); }
    QString DescribeReader() const override;
    void Open() override { FInner.Open(); }
    void Close() override { FInner.Close(); }
    void GotoIndex(int n) override { FInner.GotoIndex(n); }
    bool HasRow() const override { return FInner.HasRow(); }
    void Next() override { FInner.Next(); }
    QString ColumnName(int index) const override { return FInner.ColumnName(index); }
    QString ColumnValue(int index) const override { return FInner.ColumnValue(index); }
    QString FilteredValue(int index) const override { return FInner.FilteredValue(index); }
    bool FiltersValues() const override { return FInner.FiltersValues(); }
    std::optional<QStringView> ColumnValueView(int index) const override { return FInner.ColumnValueView(index); }
    int RowCount() const override { return FInner.RowCount(); }
    int ColumnCount() const override { return FInner.ColumnCount(); }
    QString Description() const override { return FInner.Description(); }
    QString BadFileName() const override { return FInner.BadFileName(); }
    QString DistinctBadFileName() const override { return FInner.DistinctBadFileName(); }
    QStringList RunNotes() const override { return FInner.RunNotes(); }

    TDataReader& Inner() const { return FInner; }

private:
    TDataReader& FInner;
};

}  // namespace quillmar

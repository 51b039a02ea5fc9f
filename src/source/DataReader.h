#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <limits>
#include <optional>

namespace quillmar {

// The one interface every source of rows is read through: columns by
// 0-based index, rows numbered from 1, every value as text. The conversion
// loop, the column sampler and the wizard's preview talk only to it.
class TDataReader {
public:
    static constexpr int UnknownRowCount = std::numeric_limits<int>::max();

    TDataReader() = default;
    TDataReader(const TDataReader&) = delete;
    TDataReader& operator=(const TDataReader&) = delete;
    virtual ~TDataReader() = default;

    // The current row, counted from 1.
    virtual int RowNo() const;
    // " Row " + RowNo; the tail of the conversion loop's error messages.
    virtual QString PositionText() const;
    virtual bool HasColumnNames() const;
    // Logged when a run starts: class name and Description.
    virtual QString DescribeReader() const;
    // Prepares the rows; the first row is current afterwards when there is one.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Reopen();
    // Opens for reading a sample of at most rowCount rows.
    virtual void OpenSample(int rowCount);
    // Makes row n (from 1) current.
    virtual void GotoIndex(int n) = 0;
    // A current row exists (false after the last row).
    virtual bool HasRow() const = 0;
    virtual void Next() = 0;
    virtual QString ColumnName(int index) const = 0;
    virtual QString ColumnValue(int index) const = 0;
    // The value as handed to the writer.
    virtual QString FilteredValue(int index) const;
    // FilteredValue can differ from ColumnValue: a reader that overrides
    // FilteredValue says so here, so that a caller that wants both values
    // asks for each instead of taking one for the other.
    virtual bool FiltersValues() const { return false; }
    // The text ColumnValue(index) gives, as a view into the current row
    // that stays valid until the reader moves (null where ColumnValue gives
    // a null string), so that it can be copied without making a string
    // first. Nothing when the reader makes that text only when asked (then
    // ask ColumnValue, which also raises what it raises).
    virtual std::optional<QStringView> ColumnValueView(int /*index*/) const { return std::nullopt; }
    // UnknownRowCount while a reader cannot know it before its rows end.
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // When true the conversion loop does not position on row 1 first.
    virtual bool IsSequential() const;
    // One line naming the source.
    virtual QString Description() const = 0;
    virtual QString BadFileName() const = 0;
    // The bad file name to use when another source of the same run already
    // has BadFileName; it names this source more fully.
    virtual QString DistinctBadFileName() const { return BadFileName(); }
    // What the run log should tell about the rows read since opening, one
    // line each (data that was read only in part).
    virtual QStringList RunNotes() const { return {}; }

    // The reader's class name without namespace, as logged ("TJsonReader").
    QString ClassName() const;

protected:
    void SetHasColumnNames(bool value) { FHasColumnNames = value; }

    // A row counter that readers may maintain; RowNo answers it.
    int RowNumber = 0;

private:
    bool FHasColumnNames = false;
};

}  // namespace quillmar

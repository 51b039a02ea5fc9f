#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <atomic>

namespace quillmar::ui {

// The first records of a JSON file as the reader turns them into rows, for
// the source page's grid.
struct TJsonGridPreview {
    static constexpr int ShownRows = 10;

    QStringList Columns;
    QList<QStringList> Rows;
    // The reader's text for the value node (the path's last segment).
    QString ValueNodeText;
    // UnknownRowCount while only reading the rows to their end tells it.
    int RowCount = 0;

    bool IsCounted() const;
    // "? Rows" while the reader has not reached the end of the rows.
    QString RowsText() const { return RowsText(RowCount); }
    static QString RowsText(int rowCount);

    // Reads the first rows of the file through the JSON reader with the
    // value node path and the sublevel, without reading on to count them.
    // Raises the reader's errors.
    static TJsonGridPreview Read(const QString& fileName, const QString& valueNode, int sublevel);
    // The number of rows the same reading gives, read to their end when
    // only that tells it. Raises EAbort once cancel is set.
    static int CountRows(const QString& fileName, const QString& valueNode, int sublevel,
                         const std::atomic<bool>& cancel);
};

// The preview as a table: a first column of row numbers (1, 2, ...), then
// one column per reader column, headed by its name.
class TJsonGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetPreview(TJsonGridPreview preview);
    const TJsonGridPreview& Preview() const { return FPreview; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TJsonGridPreview FPreview;
};

}  // namespace quillmar::ui

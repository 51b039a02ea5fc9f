#pragma once

#include "access/DbValue.h"
#include "ui/ResultSource.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quillmar {
class TDbQuery;
}

namespace quillmar::ui {

// The rows of an open result set for the result grid. The cursor stays
// open: rows are read in batches as the grid scrolls to them, so a large
// result shows its first rows at once and holds only what was shown.
//
// When the result's source can be written back, cells can be edited; the
// edits stay pending, shown in the cells, until Post writes them row by
// row.
class TSqlResultModel : public QAbstractTableModel {
public:
    static constexpr int BatchSize = 256;

    // The query is open and stands on its first row.
    explicit TSqlResultModel(std::unique_ptr<TDbQuery> query, TResultSource source = {}, QObject* parent = nullptr);
    ~TSqlResultModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a cell: empty text is NULL.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // The cell's value, edited or as read.
    const TDbValue& Value(int row, int column) const;
    const TResultSource& Source() const { return FSource; }
    int PendingRowCount() const { return static_cast<int>(FEdits.size()); }
    // Writes the pending rows in order, each through `write(readRow,
    // changes)`; the first that raises stops the rest, which stay pending
    // with it, and its error is raised.
    using TRowWriter = std::function<void(const std::vector<TDbValue>& readRow, const std::map<int, TDbValue>& changes)>;
    void Post(const TRowWriter& write);
    void CancelEdits();
    const QStringList& FieldNames() const { return FFieldNames; }
    // Reads the rest of the result (a copy of every record needs them).
    void FetchAll();
    // The error that ended reading the rows, empty while none did.
    const QString& FetchError() const { return FFetchError; }
    // Hears that error when it happens.
    void SetFetchErrorHandler(std::function<void(const QString&)> handler) { FOnFetchError = std::move(handler); }

private:
    std::unique_ptr<TDbQuery> FQuery;
    TResultSource FSource;
    QStringList FFieldNames;
    // Pending edits: row, then field, then the new value.
    std::map<int, std::map<int, TDbValue>> FEdits;
    std::vector<std::vector<TDbValue>> FRows;
    QString FFetchError;
    std::function<void(const QString&)> FOnFetchError;
};

// The text a cell shows: NULL as empty, bytes as "(bytes)".
QString CellText(const TDbValue& value);

}  // namespace quillmar::ui

#pragma once

#include "access/DbValue.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillmar {
class TDbQuery;
}

namespace quillmar::ui {

// The rows of an open result set for the result grid. The cursor stays
// open: rows are read in batches as the grid scrolls to them, so a large
// result shows its first rows at once and holds only what was shown.
class TSqlResultModel : public QAbstractTableModel {
public:
    static constexpr int BatchSize = 256;

    // The query is open and stands on its first row.
    explicit TSqlResultModel(std::unique_ptr<TDbQuery> query, QObject* parent = nullptr);
    ~TSqlResultModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    const TDbValue& Value(int row, int column) const { return FRows.at(row).at(column); }
    const QStringList& FieldNames() const { return FFieldNames; }
    // Reads the rest of the result (a copy of every record needs them).
    void FetchAll();
    // The error that ended reading the rows, empty while none did.
    const QString& FetchError() const { return FFetchError; }

private:
    std::unique_ptr<TDbQuery> FQuery;
    QStringList FFieldNames;
    std::vector<std::vector<TDbValue>> FRows;
    QString FFetchError;
};

// The text a cell shows: NULL as empty, bytes as "(bytes)".
QString CellText(const TDbValue& value);

}  // namespace quillmar::ui

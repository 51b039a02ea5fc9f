/*
 * Holds the rows of an open query for a grid: rows come from the cursor in batches of BatchSize
 * when the view asks through canFetchMore and fetchMore, and are kept in FRows as read. Edits from
 * setData go into FEdits keyed by row, then column, and Value looks there first, so a pending edit
 * shows over the read value. Post writes the edits and folds them into FRows, lowest row first,
 * while CancelEdits discards them; both signal the rows they touch.
 */
#include "ui/SqlResultModel.h"

#include "access/DbQuery.h"
#include "foundation/Exceptions.h"
#include "ui/ConnectionUse.h"

#include <utility>

namespace quillmar::ui {

TSqlResultModel::TSqlResultModel(std::unique_ptr<TDbQuery> query, TResultSource source, QObject* parent)
    : QAbstractTableModel(parent), FQuery(std::move(query)), FSource(std::move(source)), FFieldNames(FQuery->FieldNames())
{
}

TSqlResultModel::~TSqlResultModel() = default;

int TSqlResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TSqlResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FFieldNames.size());
}

QVariant TSqlResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return CellText(Value(index.row(), index.column()));
}

QVariant TSqlResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return FFieldNames.value(section);
    return section + 1;
}

const TDbValue& TSqlResultModel::Value(int row, int column) const
{
    if (const auto edited = FEdits.find(row); edited != FEdits.end()) {
        if (const auto cell = edited->second.find(column); cell != edited->second.end())
            return cell->second;
    }
    // No pending edit for this cell: the value as read; at() throws for a row or column outside
    // those read.
    return FRows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

Qt::ItemFlags TSqlResultModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Bytes are shown, not typed.
    const bool bytes = index.isValid() && FRows.at(static_cast<size_t>(index.row())).at(static_cast<size_t>(index.column())).HoldsBytes();
    // Editability follows the source: a source that cannot be written back makes no cell editable.
    return FSource.Editable() && !bytes ? flags | Qt::ItemIsEditable : flags;
}

bool TSqlResultModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    const TDbValue& read = FRows.at(static_cast<size_t>(index.row())).at(static_cast<size_t>(index.column()));
    // The type stays the column's; the server converts the text.
    TDbValue edited = text.isEmpty() ? TDbValue::Null(read.DataType()) : TDbValue::FromString(text);
    // Empty text became a NULL of the read value's type above; operator[] creates the row's entry
    // on its first edit, and a second edit of the same cell replaces the first.
    std::map<int, TDbValue>& row = FEdits[index.row()];
    row.insert_or_assign(index.column(), std::move(edited));
    dataChanged(index, index);
    return true;
}

void TSqlResultModel::Post(const TRowWriter& write)
{
    while (!FEdits.empty()) {
        const auto first = FEdits.begin();
        const int row = first->first;
        // write runs before the row changes: if it throws, the loop leaves with this row and all
        // later ones still in FEdits, and FRows as read.
        write(FRows.at(static_cast<size_t>(row)), first->second);
        std::vector<TDbValue>& values = FRows.at(static_cast<size_t>(row));
        // Only after a successful write do the new values replace the read ones.
        for (auto& [column, value] : first->second)
            values.at(static_cast<size_t>(column)) = std::move(value);
        FEdits.erase(first);
        dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void TSqlResultModel::CancelEdits()
{
    // The edits are moved out first, so the views refreshed by the signals below already see the
    // read values.
    const std::map<int, std::map<int, TDbValue>> dropped = std::exchange(FEdits, {});
    for (const auto& edited : dropped)
        dataChanged(index(edited.first, 0), index(edited.first, columnCount() - 1));
}

// False for a child index, once the query is closed (at its end or after a fetch error), or at its
// end.
bool TSqlResultModel::canFetchMore(const QModelIndex& parent) const
{
    // The rest waits while another window's statements hold the connection.
    return !parent.isValid() && FQuery->Active() && !FQuery->Eof() && !ConnectionBusy(FQuery->Connection());
}

void TSqlResultModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<std::vector<TDbValue>> batch;
    try {
        // At most BatchSize rows per call, from the current row on; Value reads the row the query
        // stands on before Next moves it.
        while (static_cast<int>(batch.size()) < BatchSize && !FQuery->Eof()) {
            std::vector<TDbValue> row;
            row.reserve(FFieldNames.size());
            for (int i = 0; i < FFieldNames.size(); ++i)
                row.push_back(FQuery->Value(i));
            batch.push_back(std::move(row));
            FQuery->Next();
        }
    } catch (const Exception& e) {
        // Called from the view's painting: the failure is kept for the
        // window to show, the rows read so far stay.
        FFetchError = e.Message();
        // Closing makes canFetchMore false, so a failed read is not retried on the next paint.
        FQuery->Close();
        if (FOnFetchError)
            FOnFetchError(FFetchError);
    }
    if (FQuery->Eof())
        FQuery->Close();
    if (batch.empty())
        return;
    // Rows read before a failure are still inserted, as one block after the held rows: with 512
    // held and 100 read, rows 512 to 611.
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
    std::move(batch.begin(), batch.end(), std::back_inserter(FRows));
    endInsertRows();
}

void TSqlResultModel::FetchAll()
{
    // Stops at the end, after a fetch error that closed the query, or while another window holds
    // the connection, which can leave rows unread.
    while (canFetchMore())
        fetchMore();
}

QString CellText(const TDbValue& value)
{
    // NULL and bytes are checked before AsString, so neither is turned into text.
    if (value.IsNull())
        return {};
    if (value.HoldsBytes())
        return QStringLiteral("(bytes)");
    return value.AsString();
}

}  // namespace quillmar::ui

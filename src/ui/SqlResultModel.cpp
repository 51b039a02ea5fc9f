#include "ui/SqlResultModel.h"

#include "access/DbQuery.h"
#include "foundation/Exceptions.h"
#include "ui/ConnectionUse.h"

namespace quillmar::ui {

TSqlResultModel::TSqlResultModel(std::unique_ptr<TDbQuery> query, QObject* parent)
    : QAbstractTableModel(parent), FQuery(std::move(query)), FFieldNames(FQuery->FieldNames())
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
        FQuery->Close();
    }
    if (FQuery->Eof())
        FQuery->Close();
    if (batch.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
    std::move(batch.begin(), batch.end(), std::back_inserter(FRows));
    endInsertRows();
}

void TSqlResultModel::FetchAll()
{
    while (canFetchMore())
        fetchMore();
}

QString CellText(const TDbValue& value)
{
    if (value.IsNull())
        return {};
    if (value.HoldsBytes())
        return QStringLiteral("(bytes)");
    return value.AsString();
}

}  // namespace quillmar::ui

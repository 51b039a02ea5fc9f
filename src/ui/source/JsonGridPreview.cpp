#include "ui/source/JsonGridPreview.h"

#include "foundation/Exceptions.h"
#include "json/JsonReader.h"

namespace quillmar::ui {

namespace {

// Reads the rows after the shown ones to learn their number. A record that
// gives no rows because of a fault is one failed row, as in a run; only a
// file that cannot be read on stops the count.
void CountToTheEnd(TJsonReader& reader, const std::atomic<bool>& cancel)
{
    while (reader.HasRow()) {
        if (cancel)
            throw EAbort();
        try {
            reader.Next();
        } catch (const EInOutError&) {
            throw;
        } catch (const Exception&) {
            // The reader has moved past the record.
        }
    }
}

void OpenReader(TJsonReader& reader, const QString& fileName, const QString& valueNode, int sublevel)
{
    reader.SetFileName(fileName);
    reader.SetDataItem(valueNode);
    reader.SetSublevel(sublevel);
    reader.Open();
}

}  // namespace

bool TJsonGridPreview::IsCounted() const
{
    return RowCount != TDataReader::UnknownRowCount;
}

TJsonGridPreview TJsonGridPreview::Read(const QString& fileName, const QString& valueNode, int sublevel)
{
    TJsonReader reader;
    OpenReader(reader, fileName, valueNode, sublevel);
    TJsonGridPreview preview;
    preview.ValueNodeText = reader.SegmentText();
    preview.RowCount = reader.RowCount();
    for (int c = 0; c < reader.ColumnCount(); ++c)
        preview.Columns.append(reader.ColumnName(c));
    while (reader.HasRow() && preview.Rows.size() < ShownRows) {
        QStringList row;
        for (int c = 0; c < reader.ColumnCount(); ++c)
            row.append(reader.ColumnValue(c));
        preview.Rows.append(row);
        reader.Next();
    }
    // Rows that ended among the shown ones are counted.
    preview.RowCount = reader.RowCount();
    reader.Close();
    return preview;
}

int TJsonGridPreview::CountRows(const QString& fileName, const QString& valueNode, int sublevel,
                                const std::atomic<bool>& cancel)
{
    TJsonReader reader;
    OpenReader(reader, fileName, valueNode, sublevel);
    if (reader.RowCount() == TDataReader::UnknownRowCount)
        CountToTheEnd(reader, cancel);
    const int rowCount = reader.RowCount();
    reader.Close();
    return rowCount;
}

QString TJsonGridPreview::RowsText(int rowCount)
{
    const QString count = rowCount == TDataReader::UnknownRowCount ? QStringLiteral("?") : QString::number(rowCount);
    return count + QStringLiteral(" Rows");
}

void TJsonGridModel::SetPreview(TJsonGridPreview preview)
{
    beginResetModel();
    FPreview = std::move(preview);
    endResetModel();
}

int TJsonGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FPreview.Rows.size());
}

int TJsonGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || FPreview.Columns.isEmpty() ? 0 : static_cast<int>(FPreview.Columns.size()) + 1;
}

QVariant TJsonGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return index.row() + 1;
    return FPreview.Rows.value(index.row()).value(index.column() - 1);
}

QVariant TJsonGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The row number column has no name.
    return section == 0 ? QString() : FPreview.Columns.value(section - 1);
}

}  // namespace quillmar::ui

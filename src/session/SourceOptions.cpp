#include "session/SourceOptions.h"

#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "foundation/StringUtil.h"
#include "json/DataReader.h"
#include "values/ConvertError.h"
#include "values/TableStruct.h"

namespace quillmar {

namespace {

// Moves the preview to the next row that can be read; false when the rows
// end.
bool NextPreviewRow(TDataReader& reader)
{
    for (;;) {
        const int before = reader.RowNo();
        try {
            reader.Next();
            return reader.HasRow();
        } catch (const Exception&) {
            // A record that cannot be read is left out of the preview; the
            // run reports it with its line. Only a reader that cannot move
            // on fails the preview.
            if (reader.RowNo() == before)
                throw;
            if (!reader.HasRow())
                return false;
        }
    }
}

const QString Bar = QStringLiteral("|");

QString JoinIndexes(const QList<int>& indexes, int offset)
{
    QStringList texts;
    for (const int index : indexes)
        texts << QString::number(index + offset);
    return texts.join(Bar);
}

}  // namespace

TSourceOptions::TSourceOptions() : FTableStruct(std::make_unique<TTableStruct>()) {}

TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TMyIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("Columns"), JoinIndexes(SelectedIndexes, 1));
    ini.WriteString(sectionName, QStringLiteral("SelectedColumnNames"), SelectedNames.join(Bar));
    ini.WriteBool(sectionName, QStringLiteral("MapColumns"), MapColumns);
}

void TSourceOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    const TMyIniFile ini(fileName);
    MapColumns = ini.ReadBool(sectionName, QStringLiteral("MapColumns"), false);

    SelectedIndexes.clear();
    const QString columns = ini.ReadString(sectionName, QStringLiteral("Columns"), QString()).trimmed();
    if (!columns.isEmpty()) {
        QStringList pieces;
        Split(columns, Bar, pieces);
        for (const QString& piece : pieces) {
            bool ok = false;
            const int number = piece.toInt(&ok);
            if (!ok)
                throw EConvertError::InvalidInteger(piece);
            SelectedIndexes << number - 1;
        }
    }

    SelectedNames.clear();
    const QString names = ini.ReadString(sectionName, QStringLiteral("SelectedColumnNames"), QString());
    if (!names.isEmpty())
        Split(names, Bar, SelectedNames);
}

bool TSourceOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TSourceOptions>(other);
    return that && JoinIndexes(SelectedIndexes, 0) == JoinIndexes(that->SelectedIndexes, 0)
           && SelectedNames.join(Bar) == that->SelectedNames.join(Bar) && MapColumns == that->MapColumns;
}

TDataReader& TSourceOptions::Reader()
{
    if (!FReader)
        CreateReader();
    return *FReader;
}

void TSourceOptions::SetReader(std::unique_ptr<TDataReader> reader)
{
    FReader = std::move(reader);
}

TDataReader& TSourceOptions::GetReader()
{
    const bool allSelected = (SelectByNames() && !SelectedNames.isEmpty())
                                 ? SelectedNames.join(Bar).trimmed() == ColumnNames.join(Bar).trimmed()
                                 : SelectedIndexes.size() == ColumnNames.size();
    if (allSelected)
        return Reader();
    if (!SelectedNames.isEmpty()) {
        SelectedIndexes.clear();
        for (const QString& name : SelectedNames)
            SelectedIndexes << IndexOfColumn(name);
    }
    QStringList columnMap;
    for (const int index : SelectedIndexes)
        columnMap << QString::number(index);
    return FColumnSubset.Wrap(Reader(), columnMap);
}

void TSourceOptions::UpdateTableStruct()
{
    FTableStruct->SetColumnNames(SelectedNames);
}

void TSourceOptions::CheckSelection()
{
    for (const int index : SelectedIndexes) {
        if (index >= ColumnNames.size()) {
            SelectedIndexes.clear();
            return;
        }
    }
}

int TSourceOptions::IndexOfColumn(const QString& name) const
{
    for (int i = 0; i < ColumnNames.size(); ++i) {
        if (ColumnNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TSourceOptions::SelectAllColumns()
{
    UpdateTableStruct();
}

void TSourceOptions::SelectEveryColumn()
{
    SelectedIndexes.clear();
    for (int i = 0; i < ColumnNames.size(); ++i)
        SelectedIndexes << i;
    SelectedNames = ColumnNames;
}

void TSourceOptions::Refresh()
{
    ColumnNames.clear();
    PreviewRows.clear();
    FTableStruct->Clear();
    PrepareReader();

    TDataReader& reader = Reader();
    reader.Open();
    const int rowCount = reader.RowCount();
    const int columnCount = reader.ColumnCount();
    for (int column = 0; column < columnCount; ++column)
        ColumnNames << reader.ColumnName(column);
    for (int row = 0; row < std::min(rowCount, PreviewRowCount) && reader.HasRow(); ++row) {
        if (row > 0 && !NextPreviewRow(reader))
            break;
        QStringList values;
        for (int column = 0; column < columnCount; ++column)
            values << reader.ColumnValue(column);
        PreviewRows.push_back(values);
    }
    reader.Close();
}

void TSourceOptions::PrepareConvert()
{
    BeforePrepare();
    Refresh();
    CheckSelection();
    if (SelectedIndexes.isEmpty())
        SelectEveryColumn();
    UpdateTableStruct();
    ConfigureReader();
}

}  // namespace quillmar

/*
 * Keeps one source's column selection and preview. The selection is stored as 1-based numbers and
 * as names. Refresh reads the column names and up to PreviewRowCount rows through the reader.
 * GetReader returns that reader, or wraps it in a column subset when only some columns are chosen.
 * PrepareConvert sets the order for a run: BeforePrepare, Refresh, CheckSelection, filling an
 * empty selection, UpdateTableStruct, then ConfigureReader.
 */
#include "session/SourceOptions.h"

#include "foundation/Exceptions.h"
#include "foundation/OptionFields.h"
#include "foundation/StringUtil.h"
#include "source/DataReader.h"
#include "values/ConvertError.h"
#include "values/TableStruct.h"

namespace quillmar {

namespace {

// Moves the preview to the next row that can be read; false when the rows
// end.
bool NextPreviewRow(TDataReader& reader)
{
    for (;;) {
        // The row number before the move tells whether a failing Next still got past the bad
        // record. If it did not, retrying would loop forever, so the exception is passed on.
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
            // A bad record at the very end leaves no current row, so the preview ends there.
            if (!reader.HasRow())
                return false;
        }
    }
}

const QString Bar = QStringLiteral("|");

// The 1-based column numbers of the text; raises EConvertError for a piece
// that is no number.
QList<int> ParseIndexes(const QString& text)
{
    QList<int> indexes;
    const QString columns = text.trimmed();
    // Blank text gives an empty selection instead of a parse error.
    if (columns.isEmpty())
        return indexes;
    QStringList pieces;
    Split(columns, Bar, pieces);
    for (const QString& piece : pieces) {
        bool ok = false;
        const int number = piece.toInt(&ok);
        // The first piece that is not a number aborts the whole parse, so the loading lambda never
        // assigns and SelectedIndexes keeps its old value.
        if (!ok)
            throw EConvertError::InvalidInteger(piece);
        // Numbers are stored 1-based, so "2|5" gives the indexes 1 and 4.
        indexes << number - 1;
    }
    return indexes;
}

QString JoinIndexes(const QList<int>& indexes)
{
    QStringList texts;
    for (const int index : indexes)
        texts << QString::number(index + 1);
    return texts.join(Bar);
}

QStringList ParseNames(const QString& text)
{
    QStringList names;
    // Empty text is checked first and never split, so the list stays empty.
    if (!text.isEmpty())
        Split(text, Bar, names);
    return names;
}

using TField = TOptionField<TSourceOptions>;
// The keys, in the order they are written; the selection is stored as
// 1-based column numbers and as names, each joined by "|".
const TOptionFields<TSourceOptions>& Fields()
{
    static const TOptionFields<TSourceOptions> fields = {
        TField::Coded(
            "Columns", [](const TSourceOptions& o) { return JoinIndexes(o.SelectedIndexes); },
            [](TSourceOptions& o, const QString& text) { o.SelectedIndexes = ParseIndexes(text); },
            [](const TSourceOptions& a, const TSourceOptions& b) { return a.SelectedIndexes == b.SelectedIndexes; }),
        TField::Coded(
            "SelectedColumnNames", [](const TSourceOptions& o) { return o.SelectedNames.join(Bar); },
            [](TSourceOptions& o, const QString& text) { o.SelectedNames = ParseNames(text); },
            [](const TSourceOptions& a, const TSourceOptions& b) {
                // Names are compared in their joined form, the same form in which they are saved.
                return a.SelectedNames.join(Bar) == b.SelectedNames.join(Bar);
            }),
        TField::Flag("MapColumns", &TSourceOptions::MapColumns),
    };
    return fields;
}

}  // namespace

// The table structure is created here, so TableStruct() has an object to dereference.
TSourceOptions::TSourceOptions() : FTableStruct(std::make_unique<TTableStruct>()) {}

TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    Fields().SaveToFile(*this, fileName, sectionName);
}

void TSourceOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    Fields().LoadFromFile(*this, fileName, sectionName);
}

bool TSourceOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TSourceOptions>(other);
    return that && Fields().Equal(*this, *that);
}

TDataReader& TSourceOptions::Reader()
{
    // The subclass's CreateReader runs only on first use, and its reader is then kept for later
    // calls.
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
    // With names in use, the selection counts as whole only when the joined names equal the joined
    // column names, so a reordered selection does not. For example, columns A|B|C with the
    // selection C|B|A still get a subset reader. Otherwise only the number of indexes is compared.
    const bool allSelected = (SelectByNames() && !SelectedNames.isEmpty())
                                 ? SelectedNames.join(Bar).trimmed() == ColumnNames.join(Bar).trimmed()
                                 : SelectedIndexes.size() == ColumnNames.size();
    if (allSelected)
        return Reader();
    // Names win over the stored indexes. They are mapped to positions in the current ColumnNames,
    // and a name that is not found gives -1.
    if (!SelectedNames.isEmpty()) {
        SelectedIndexes.clear();
        for (const QString& name : SelectedNames)
            SelectedIndexes << IndexOfColumn(name);
    }
    QStringList columnMap;
    for (const int index : SelectedIndexes)
        columnMap << QString::number(index);
    // The wrapper is a member, so the returned reference stays valid after this call returns.
    return FColumnSubset.Wrap(Reader(), columnMap);
}

void TSourceOptions::UpdateTableStruct()
{
    FTableStruct->SetColumnNames(SelectedNames);
}

void TSourceOptions::CheckSelection()
{
    for (const int index : SelectedIndexes) {
        // A single index past the end drops the whole selection, and PrepareConvert then selects
        // every column.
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
    // Only rebuilds the structure from SelectedNames; the selection itself is left as it is.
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
    // The old names, rows and structure are cleared first, so a failing open leaves them empty
    // rather than stale.
    ColumnNames.clear();
    PreviewRows.clear();
    FTableStruct->Clear();
    // PrepareReader runs before the reader is opened, so the reader's settings are in place for
    // Open.
    PrepareReader();

    TDataReader& reader = Reader();
    reader.Open();
    const int rowCount = reader.RowCount();
    const int columnCount = reader.ColumnCount();
    for (int column = 0; column < columnCount; ++column)
        ColumnNames << reader.ColumnName(column);
    // The preview takes the smaller of the reported row count and PreviewRowCount, so a 3-row
    // source gives 3 preview rows. The first row is taken where Open leaves the reader, and each
    // later row after a move.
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

void TSourceOptions::CopySettingsInto(TSourceOptions& copy) const
{
    // Only settings are copied. Column names, preview rows and the reader stay with the original,
    // which is what lets the copy be refreshed on its own.
    copy.SetType = SetType;
    copy.MapColumns = MapColumns;
    copy.SelectedIndexes = SelectedIndexes;
    copy.SelectedNames = SelectedNames;
}

void TSourceOptions::TakeRefreshed(const TSourceOptions& refreshed)
{
    // The structure is cleared instead of taken over, so it is rebuilt from the selection later.
    ColumnNames = refreshed.ColumnNames;
    PreviewRows = refreshed.PreviewRows;
    FTableStruct->Clear();
}

void TSourceOptions::PrepareConvert()
{
    BeforePrepare();
    Refresh();
    // A selection that CheckSelection cleared, or that was never made, is filled with every column
    // before the structure is built.
    CheckSelection();
    if (SelectedIndexes.isEmpty())
        SelectEveryColumn();
    UpdateTableStruct();
    ConfigureReader();
}

}  // namespace quillmar

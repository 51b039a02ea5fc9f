/*
 * Holds the create-table design as plain data and checks it against the table creator. Load,
 * LoadFromFields and LoadFromTableInfo fill the schema, name, columns and indexes. They also
 * record each column's type in FAutoTypes, keyed by column name, so that ApplyFieldTypeMode can
 * restore it. Check goes through the table name, then each column row, then each index row, and
 * stops at the first problem, tagging it with the grid cell to focus. TableInfo turns the rows
 * back into the flag texts that the creator reads.
 */
#include "ui/CreateTableDesign.h"

#include "schema/TableCreateStart.h"
#include "schema/TableCreator.h"
#include "schema/TableProposal.h"

namespace quillmar::ui {

// Kept outside the unnamed namespace because the header declares it extern.
const QString AutoDetectMode = QStringLiteral("Auto Detect");

namespace {

// The lenient reading of a flag text: any non-zero number or "true".
bool FlagOf(const QString& text)
{
    // A number counts as true when it is non-zero; other text counts as true only if it is "true"
    // in any case. So -1 and " TRUE " give true, while 0, yes and an empty text give false.
    bool isNumber = false;
    const long long number = text.trimmed().toLongLong(&isNumber);
    return isNumber ? number != 0 : text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString FlagText(bool flag)
{
    // The form in which TableInfo writes flags, which FlagOf reads back as the same flag.
    return flag ? QStringLiteral("-1") : QStringLiteral("0");
}

QString RowText(int row)
{
    // Rows are 0-based in the grid and 1-based in messages, so row 0 is shown as 1.
    return QString::number(row + 1);
}

TDesignProblem CellProblem(const QString& message, TDesignPlace place, int row, int column)
{
    return {message, place, row, column, false};
}

}  // namespace

void TCreateTableDesign::Load(const TCreateTableStart& start)
{
    // LoadFromTableInfo sets Schema from the table, so the starter's selected schema is assigned
    // afterwards to take precedence.
    Schemas = start.Schemas;
    LoadFromTableInfo(start.Table);
    Schema = start.Schema;
}

void TCreateTableDesign::SetTableName(const QString& name)
{
    TableName = FCreator->NormalizeTableName(name);
}

void TCreateTableDesign::LoadFromFields(const TNameValueList& fields)
{
    Columns.clear();
    FAutoTypes.Clear();
    QStringList taken;
    for (const auto& [source, type] : fields) {
        TDesignColumn column;
        // taken holds every name chosen so far, so each proposed name is unique among the columns
        // before it.
        column.Name = ProposedColumnName(*FCreator, source, taken);
        // A blank type falls back to the creator's default type, and that default is what gets
        // remembered as detected.
        column.DataType = type.trimmed().isEmpty() ? FCreator->DefaultType() : type.trimmed();
        taken << column.Name;
        // Keyed by the proposed name, not the source name, because ApplyFieldTypeMode looks types
        // up by column name.
        FAutoTypes.SetValue(column.Name, column.DataType);
        Columns.push_back(column);
    }
}

void TCreateTableDesign::LoadFromTableInfo(const TTableInfo& info)
{
    Schema = info.Schema;
    TableName = info.TableName;
    // Columns and remembered types are replaced, not merged with an earlier load.
    Columns.clear();
    FAutoTypes.Clear();
    for (const QString& name : info.FieldNames) {
        TDesignColumn column;
        column.Name = name;
        const QString type = info.FieldTypes.Value(name).trimmed();
        column.DataType = type.isEmpty() ? FCreator->DefaultType() : type;
        column.DefaultValue = info.DefaultValues.Value(name);
        // Flag texts go through FlagOf, so -1 and 1 both mean set, and an empty entry means unset.
        column.NotNull = FlagOf(info.NotNulls.Value(name));
        column.PrimaryKey = FlagOf(info.PrimaryKeys.Value(name));
        column.AutoIncrement = FlagOf(info.AutoIncrements.Value(name));
        FAutoTypes.SetValue(name, column.DataType);
        Columns.push_back(column);
    }
    Indexes.clear();
    for (const auto& [name, columns] : info.Indexes)
        Indexes.push_back({name, columns, info.Uniqueness.Value(name) == QLatin1String("UNIQUE")});
}

QStringList TCreateTableDesign::FieldTypeModes() const
{
    // Auto Detect always comes first, which the dialog relies on when it resets the box to index
    // 0.
    return QStringList{AutoDetectMode} + FCreator->TextTypes();
}

void TCreateTableDesign::ApplyFieldTypeMode(const QString& mode)
{
    for (TDesignColumn& column : Columns) {
        // A column added in the dialog has no detected type and keeps its own.
        const QString detected = AutoDetectedType(column.Name);
        // A column detected as INTEGER becomes TEXT under the mode TEXT and returns to INTEGER
        // when Auto Detect is chosen again, while a column added in the dialog keeps TEXT.
        if (mode != AutoDetectMode)
            column.DataType = mode;
        else if (!detected.isEmpty())
            column.DataType = detected;
    }
}

std::optional<TDesignProblem> TCreateTableDesign::Check() const
{
    const QString name = TableName.trimmed();
    // The dialog reports only the first problem, so the table name is checked before any column
    // and the columns before the indexes; a problem given only a message points at TableName.
    if (name.isEmpty())
        return TDesignProblem{QStringLiteral("Please input Table Name")};
    if (const QString message = FCreator->CheckTableName(name); !message.isEmpty())
        return TDesignProblem{message};
    if (Columns.empty())
        return TDesignProblem{QStringLiteral("No Field, Please add"), TDesignPlace::ColumnsGrid};
    for (int row = 0; row < static_cast<int>(Columns.size()); ++row)
        if (auto problem = CheckColumn(row))
            return problem;
    for (int row = 0; row < static_cast<int>(Indexes.size()); ++row)
        if (auto problem = CheckIndex(row))
            return problem;
    return std::nullopt;
}

std::optional<TDesignProblem> TCreateTableDesign::CheckColumn(int row) const
{
    // The row must be within Columns, and Check passes only valid rows.
    const TDesignColumn& column = Columns[static_cast<size_t>(row)];
    const QString name = column.Name.trimmed();
    const QString type = column.DataType.trimmed();
    const auto at = [row](const QString& message, int gridColumn) {
        return CellProblem(message, TDesignPlace::ColumnCell, row, gridColumn);
    };
    if (name.isEmpty())
        return at(QStringLiteral("Please input Field Name, Row: ") + RowText(row), colFieldName);
    if (const QString message = FCreator->CheckFieldName(name); !message.isEmpty())
        return at(message + QStringLiteral(" Row: ") + RowText(row), colFieldName);
    if (type.isEmpty())
        return at(QStringLiteral("Please select Data Type, Row: ") + RowText(row), colDataType);
    // A LOB type cannot be a key, and the type match ignores case; ClearCell makes the dialog
    // uncheck the Primary Key mark that the problem points at.
    if (column.PrimaryKey && FCreator->LobTypes().contains(type, Qt::CaseInsensitive)) {
        TDesignProblem problem = at(QStringLiteral("can not set primary key to data type ") + type, colPrimaryKey);
        problem.ClearCell = true;
        return problem;
    }
    // Names are compared, trimmed and case-sensitively, with earlier rows. If rows 0 and 2 share a
    // name, the message says row 1 and row 3 and points at row 2.
    for (int earlier = 0; earlier < row; ++earlier) {
        if (Columns[static_cast<size_t>(earlier)].Name.trimmed() == name)
            return at(QStringLiteral("Duplicate column name \"%1\" at row %2 and row %3")
                          .arg(name, RowText(earlier), RowText(row)),
                      colFieldName);
    }
    return std::nullopt;
}

std::optional<TDesignProblem> TCreateTableDesign::CheckIndex(int row) const
{
    const TDesignIndex& index = Indexes[static_cast<size_t>(row)];
    const QString name = index.Name.trimmed();
    const auto at = [row](const QString& message, int gridColumn) {
        return CellProblem(message, TDesignPlace::IndexCell, row, gridColumn);
    };
    if (name.isEmpty())
        return at(QStringLiteral("Please input Index Name, Row: ") + RowText(row), colIndexName);
    if (const QString message = FCreator->CheckIndexName(name); !message.isEmpty())
        return at(message + QStringLiteral(" Row: ") + RowText(row), colIndexName);
    // Only emptiness is checked here; the listed columns are not matched against the column names.
    if (index.Columns.trimmed().isEmpty())
        return at(QStringLiteral("Please input Columns, Row: ") + RowText(row), colIndexColumns);
    for (int earlier = 0; earlier < row; ++earlier) {
        if (Indexes[static_cast<size_t>(earlier)].Name.trimmed() == name)
            return at(QStringLiteral("Duplicate index name \"%1\" at row %2 and row %3")
                          .arg(name, RowText(earlier), RowText(row)),
                      colIndexName);
    }
    return std::nullopt;
}

TTableInfo TCreateTableDesign::TableInfo() const
{
    TTableInfo info;
    info.Schema = Schema.trimmed();
    info.TableName = TableName.trimmed();
    // Names and values are trimmed here, so leading and trailing blanks typed into the grid never
    // reach the creator.
    for (const TDesignColumn& column : Columns) {
        const QString name = column.Name.trimmed();
        info.FieldNames << name;
        info.FieldTypes.SetValue(name, column.DataType.trimmed());
        // Flags become -1 or 0, the form that FlagOf reads.
        info.NotNulls.SetValue(name, FlagText(column.NotNull));
        info.PrimaryKeys.SetValue(name, FlagText(column.PrimaryKey));
        info.AutoIncrements.SetValue(name, FlagText(column.AutoIncrement));
        info.DefaultValues.SetValue(name, column.DefaultValue.trimmed());
        // Every column gets a uniqueness entry of No, and the index entries below are written into
        // the same list under the index names.
        info.Uniqueness.SetValue(name, QStringLiteral("No"));
    }
    for (const TDesignIndex& index : Indexes) {
        const QString name = index.Name.trimmed();
        info.Indexes.SetValue(name, index.Columns.trimmed());
        info.Uniqueness.SetValue(name, index.Unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    }
    return info;
}

}  // namespace quillmar::ui

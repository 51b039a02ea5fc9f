#pragma once

#include "foundation/NameValueList.h"
#include "schema/TableInfo.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quillmar {
class TTableCreator;
struct TCreateTableStart;
}  // namespace quillmar

namespace quillmar::ui {

// One row of the columns grid.
struct TDesignColumn {
    QString Name;
    QString DataType;
    QString DefaultValue;
    bool NotNull = false;
    bool PrimaryKey = false;
    bool AutoIncrement = false;
};

// One row of the indexes grid.
struct TDesignIndex {
    QString Name;
    QString Columns;  // column names joined by ","
    bool Unique = false;
};

// The grid columns, in order.
enum TColumnsGridColumn { colFieldName, colDataType, colDefault, colNotNull, colPrimaryKey, colAutoIncrement };
enum TIndexesGridColumn { colIndexName, colIndexColumns, colIndexType };

// Where a failed check sends the user.
enum class TDesignPlace { TableName, ColumnsGrid, ColumnCell, IndexCell };

struct TDesignProblem {
    QString Message;
    TDesignPlace Place = TDesignPlace::TableName;
    int Row = -1;     // 0-based grid row of a cell
    int Column = -1;  // grid column of a cell
    bool ClearCell = false;  // the cell's mark is refused and goes
};

// The table the create-table dialog designs, apart from its window: the
// schema, the name, the columns with their auto-detected types and the
// indexes, the checks before creating and the description handed to the
// table creator. Whoever opens the dialog fills one (from a starter, from
// sampled fields or from an existing table) and hands it over.
class TCreateTableDesign {
public:
    // The creator is not owned and must outlive the design.
    explicit TCreateTableDesign(const TTableCreator& creator) : FCreator(&creator) {}

    QStringList Schemas;  // empty for a kind without schemas
    QString Schema;
    QString TableName;
    std::vector<TDesignColumn> Columns;
    std::vector<TDesignIndex> Indexes;

    const TTableCreator& Creator() const { return *FCreator; }

    // The starter's schemas and selected schema, and its table.
    void Load(const TCreateTableStart& start);
    // The table name as the creator normalises it.
    void SetTableName(const QString& name);
    // One column per name=type pair of a source structure: the creator's
    // name for it, made unique among the columns before it; the pair's type
    // (or the creator's default type), remembered as the column's
    // auto-detected type.
    void LoadFromFields(const TNameValueList& fields);
    // An existing or proposed table: its columns, flags and indexes.
    void LoadFromTableInfo(const TTableInfo& info);

    // "Auto Detect" followed by the creator's whole-table types.
    QStringList FieldTypeModes() const;
    // "Auto Detect" gives every column its remembered type back; any other
    // mode becomes every column's type.
    void ApplyFieldTypeMode(const QString& mode);
    // The remembered type of the column, empty when none.
    QString AutoDetectedType(const QString& column) const { return FAutoTypes.Value(column); }

    // The first problem in the order the dialog checks, or none.
    std::optional<TDesignProblem> Check() const;
    // The description the creator builds the statements from.
    TTableInfo TableInfo() const;

private:
    std::optional<TDesignProblem> CheckColumn(int row) const;
    std::optional<TDesignProblem> CheckIndex(int row) const;

    const TTableCreator* FCreator;
    TNameValueList FAutoTypes;
};

extern const QString AutoDetectMode;

}  // namespace quillmar::ui

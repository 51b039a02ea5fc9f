#pragma once

#include "dialect/DBHelper.h"
#include "foundation/Object.h"
#include "schema/TableInfo.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace quillmar {

class TSqlScriptExecutor;

// The column being written into CREATE TABLE.
struct TFieldInfo {
    QString Name;
    QString TypeText;
    bool NotNull = false;
    bool PrimaryKey = false;
    bool AutoIncrement = false;
    QString DefaultValue;
};

// Builds and runs the CREATE TABLE and CREATE INDEX statements of a table
// description, and holds the name rules of one database kind. Each kind
// derives its own (TOracleTableCreator, TSqliteTableCreator,
// TPostgresTableCreator), created by the qualified name of its kind.
//
// Names reach the statements only quoted (columns, table) or as plain
// identifiers (constraint and index names; others are quoted), type texts
// must have the shape of a type, and default values become literals or one
// of the kind's known keywords, so no part of a description can end a
// statement early or add one.
class TTableCreator : public TObject {
public:
    ~TTableCreator() override;

    // The statements last built.
    const QString& CreateTableText() const { return FCreateTableText; }
    const QStringList& IndexStatements() const { return FIndexStatements; }
    // Final column names of the last Build.
    const QStringList& UniqueNames() const { return FUniqueNames; }
    const QString& DefaultType() const { return FDefaultType; }
    const QStringList& TypeNames() const { return FTypeNames; }
    const QStringList& TextTypes() const { return FTextTypes; }
    const QStringList& LobTypes() const { return FLobTypes; }
    const TDBHelper& Dialect() const { return *FDialect; }

    // The description is not owned and must outlive Build; Build changes its
    // NotNulls.
    void SetTableInfo(TTableInfo& info) { FTable = &info; }
    virtual void SetExecutor(TSqlScriptExecutor& executor) { FExecutor = &executor; }

    void Build();
    // Runs the CREATE TABLE, then the index statements; an error of a
    // statement stops the rest and is raised.
    bool Execute();
    bool BuildAndExecute();
    // The table statement, CR LF, then every index statement and CR LF.
    QString GetFullText() const;

    QString NormalizeTableName(const QString& name) const;
    QString NormalizeFieldName(const QString& name) const;
    // Empty when the name is acceptable, else the message to show.
    QString CheckTableName(const QString& name) const;
    QString CheckFieldName(const QString& name) const;
    QString CheckIndexName(const QString& name) const;

    virtual void BeforeExecute() {}
    virtual void AfterExecute() {}
    virtual QString GetQualifiedTableName() const;
    virtual QString MapColumnType(const QString& type) const { return type; }
    virtual QString GetTableSuffix() const { return {}; }
    virtual bool IndexNamesPerTable() const { return true; }
    virtual int MaxTableNameLength() const { return 255; }
    virtual int MaxFieldNameLength() const { return 255; }
    virtual QString NormalizeCase(const QString& name) const { return name; }
    // The name cut to the length limit as the database counts it.
    virtual QString FitName(const QString& name, int maxLength) const { return name.left(maxLength); }
    virtual bool SupportsAutoIncrement() const { return false; }
    virtual bool SupportsDefaultValues() const { return true; }
    virtual bool SupportsNotNull() const { return true; }
    virtual bool SupportsIndexes() const { return true; }

protected:
    TTableCreator() = default;

    // The construction steps that need the kind; the kind's constructor
    // calls it once.
    void Initialize();

    virtual std::unique_ptr<TDBHelper> CreateDialect() const = 0;
    // The DEFAULT clause of the column in Field(), with blanks around.
    virtual QString GetDefaultClause() const = 0;
    virtual QString GetAutoIncrementClause() const = 0;
    virtual QStringList FillTypeNames() const = 0;
    virtual QString OwnDefaultType() const = 0;
    virtual QStringList FillLobTypes() const = 0;
    // Whether config.ini's DefaultFieldType, when set, is a type of this kind.
    virtual bool AcceptsConfiguredDefaultType(const QString& typeText) const;

    const TFieldInfo& Field() const { return FField; }
    // The value between single quotes, quotes inside doubled.
    QString QuotedLiteral(const QString& value) const;

private:
    QString CheckName(const QString& kind, const QString& name, int maxLength) const;
    QString NormalizeName(const QString& name, int maxLength) const;
    void MarkNotNulls();
    void MakeUniqueNames();
    QString ColumnLine(int column, QString& keyList);
    QString PrimaryKeyConstraint(const QString& keyList) const;
    void BuildIndexes();
    QString IndexName(const QString& name, const QStringList& used) const;
    QString IndexColumn(const QString& column) const;
    // A constraint or index name: as it stands when it is a plain
    // identifier, quoted otherwise.
    QString ObjectName(const QString& name) const;

    QString FCreateTableText;
    QStringList FIndexStatements;
    QStringList FQuoteChars;
    QStringList FForbiddenChars;
    QStringList FSeparatorChars;
    QStringList FWideChars;
    TTableInfo* FTable = nullptr;
    TFieldInfo FField;
    TSqlScriptExecutor* FExecutor = nullptr;
    std::unique_ptr<TDBHelper> FDialect;
    QStringList FUniqueNames;
    QString FDefaultType;
    QStringList FTypeNames;
    QStringList FTextTypes;
    QStringList FLobTypes;
};

// Whether the text has the shape of a column type: words, at most one size
// such as "(255)" or "(10,2)", and nothing else.
bool IsValidColumnType(const QString& typeText);

}  // namespace quillmar

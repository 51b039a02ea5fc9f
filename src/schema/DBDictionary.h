#pragma once

#include "foundation/NameValueList.h"
#include "foundation/Object.h"
#include "schema/TableInfo.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace quillmar {

class TDbConnection;

// What the program asks about the destination database's structure. One
// dictionary exists per database object factory, bound to its connection;
// each database kind has its own, created by class name.
class TDBDictionary : public TObject {
public:
    QString WorkingSchema;  // the schema the object browser works in
    QString SelectedTable;  // the table selected in the object browser

    // The connection is not owned and must outlive the dictionary's use.
    void SetConnection(TDbConnection& connection) { FConnection = &connection; }
    TDbConnection& Connection() const;

    // Fills Indexes and Uniqueness from the access layer's metadata.
    virtual void GetIndexes(const QString& schema, const QString& table, TTableInfo& info);
    // Fills PrimaryKeys; the base knows no primary keys.
    virtual void GetPrimaryKeys(const QString& schema, const QString& table, TTableInfo& info);
    virtual QString NormalizeName(const QString& name) const { return name; }
    virtual QString GetConnectionDescription() const = 0;
    virtual QStringList GetSchemas() = 0;
    virtual QString GetCurrentSchema() = 0;
    virtual QStringList GetTables(const QString& schema) = 0;
    virtual QStringList GetViews(const QString& schema) = 0;
    // column -> data type, in column order.
    virtual TNameValueList GetDBFieldTypes(const QString& schema, const QString& table) = 0;
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const QString& schema, const QString& table) = 0;
    // The columns that alone form a unique index.
    virtual QStringList GetUniqueKeyColumns(const QString& schema, const QString& table);
    virtual QString GetDropTableText(const QString& schema, const QString& table) const;

    bool HasSchemas() const;
    QString GetSelectAllText(const QString& schema, const QString& table) const;
    QString GetCountText(const QString& schema, const QString& table) const;
    // The columns of the table or view in order; the names found so far
    // (usually none) when the query fails.
    QStringList GetFieldNames(const QString& schema, const QString& table);

    // The table's name for statements: each part in double quotes, inner
    // quotes doubled, every character kept; a part written as a quoted name
    // ("Orders", inner quotes doubled) stands as it is. A blank schema is
    // none.
    static QString QualifiedName(const QString& schema, const QString& table);
    // The name as the catalogue spells it: a quoted name unquoted, any
    // other kept with every character; a blank one is none.
    static QString CatalogueName(const QString& name);

private:
    TDbConnection* FConnection = nullptr;
};

// A dictionary answered by the access layer's metadata: tables, views,
// columns and indexes. Kinds add their schemas and primary keys.
class TUniDBDictionary : public TDBDictionary {
public:
    QString GetConnectionDescription() const override;
    QStringList GetTables(const QString& schema) override;
    QStringList GetViews(const QString& schema) override;
    TNameValueList GetDBFieldTypes(const QString& schema, const QString& table) override;
    std::unique_ptr<TTableInfo> GetTableInfo(const QString& schema, const QString& table) override;

private:
    QStringList GetTableNames(const QString& schema, const QString& tableType);
};

// The type text of a column as the dictionaries show it, from the
// lower-cased type name and its sizes: "number(p,s)" style for exact
// numbers with a precision, "name(length)" for character types with a
// length, the bare name otherwise.
QString ColumnTypeText(const QString& dataType, const QString& charLength, const QString& precision,
                       const QString& scale);

}  // namespace quillmar

#pragma once

#include "access/FieldType.h"
#include "foundation/NameValueList.h"
#include "values/DateFormatParser.h"
#include "values/SampleRows.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillmar {

// The column structure of a source as sampled from its first rows: a field
// type per column and, for date columns, a date format. Destination tables
// derive from it.
class TTableStruct {
public:
    TTableStruct();
    virtual ~TTableStruct();
    TTableStruct(const TTableStruct&) = delete;
    TTableStruct& operator=(const TTableStruct&) = delete;

    void SetColumnNames(const QStringList& names) { FColumnNames = names; }
    const QStringList& ColumnNames() const { return FColumnNames; }

    // Switches to the date parser of that database kind; the same kind again
    // keeps the parser (and what it remembers).
    void SetDbKind(const QString& kind);
    const QString& DBType() const { return FDBType; }
    TDateFormatParser& Parser() const { return *FParser; }

    // Resets every field, the kind and its parser excepted.
    virtual void Clear();

    void SampleFieldTypes(const TSampleRows& rows);
    void SampleDateFormats(const TSampleRows& rows);
    bool HasAutoDetectFormats() const;
    void ResolveAutoDetectFormats(const TSampleRows& rows);

    TFieldType FieldType(const QString& name) const;
    void SetFieldType(const QString& name, TFieldType type);
    bool IsDateTimeColumn(const QString& name) const;
    // "name=ftString" lines for every column, in column order.
    QStringList FieldTypeList() const;

    TNameValueList& DateFormats() { return FDateFormats; }
    const TNameValueList& DateFormats() const { return FDateFormats; }
    const QStringList& NumericColumns() const { return FNumericColumns; }

    QString Schema;
    QString TableName;
    QString LoadType = QStringLiteral("Replace");

protected:
    // Where a column's values sit in a sample row; a destination table maps
    // its columns to source columns.
    virtual int SourceIndexOf(const QString& name) const;

private:
    QStringList FColumnNames;
    QString FDBType;
    std::unique_ptr<TDateFormatParser> FParser;
    QHash<QString, TFieldType> FFieldTypes;  // by case-folded column name
    TNameValueList FDateFormats;
    QStringList FNumericColumns;
};

}  // namespace quillmar

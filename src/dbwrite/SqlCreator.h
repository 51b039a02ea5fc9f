#pragma once

#include "access/FieldType.h"
#include "values/ColumnNumberReader.h"
#include "values/FirstValueDateFormats.h"
#include "values/NumberFormatParser.h"
#include "values/SampleRows.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace quillmar {

class TDBHelper;
class TDBTableStruct;

// Builds the statements that write rows into the destination table: INSERT,
// UPDATE or MERGE by load type with one bind variable per mapped column, the
// TRUNCATE and DELETE that empty it, and, for SQL script files, the same
// statements with literal values. Knows the mapped columns and their
// classes (date, number, large object); the dialect (Helper) knows the SQL.
class TSqlCreator {
public:
    TSqlCreator();
    ~TSqlCreator();
    TSqlCreator(const TSqlCreator&) = delete;
    TSqlCreator& operator=(const TSqlCreator&) = delete;

    // Remembers the table (not owned; it must outlive the creator's use)
    // and creates the dialect of its database type.
    void SetTableStruct(TDBTableStruct& table);
    TDBTableStruct& Table() const;
    TDBHelper& Helper() const;

    // Bind variable names, column classes, number notations and value
    // expressions of the mapped columns, in that order.
    void Prepare();
    // Prepare, then the statement of the load type: UPDATE for "Update",
    // the dialect's MERGE for "Upsert", INSERT otherwise.
    QString BuildWriteStatement();
    QString BuildInsert() const;
    // The dialect's bulk load that stores the same values as the insert
    // statement; empty for Update and Upsert, where a column's value goes
    // through an expression, or where the dialect has none.
    QString BuildCopy() const;
    // UPDATE and MERGE raise when the update key is not among the mapped
    // columns; UPDATE also when the key is all that is mapped.
    QString BuildUpdate() const;
    QString BuildMerge() const;
    QString BuildTruncate() const;
    QString BuildDelete() const;
    QString QualifiedTableName() const;

    const QStringList& ParamNames() const { return FParamNames; }
    QString ParamName(int index) const;
    const QStringList& ValueExpressions() const { return FValueExpressions; }
    // The field type of mapped column `index`; ftUnknown when the table
    // has none for it.
    TFieldType FieldType(int index) const;
    const QStringList& DateColumns() const { return FDateColumns; }
    const QStringList& NumberColumnsOut() const { return FNumberColumnsOut; }
    const QStringList& LobColumns() const { return FLobColumns; }
    bool IsDateColumn(const QString& column) const;
    bool IsNumberColumn(const QString& column) const;
    bool IsLobColumn(const QString& column) const;
    bool HasLobColumns() const { return !FLobColumns.isEmpty(); }
    bool HasBinaryLob() const { return FHasBinaryLob; }
    // Whether any column of the table, mapped or not, has exactly that
    // database type text.
    bool HasColumnOfDBType(const QString& dbType) const;

    // The column has a NULL marker and the text equals it, any case.
    bool IsNullValue(const QString& column, const QString& text) const;
    // The column's NULL marker, if it has one.
    std::optional<QString> NullMarker(const QString& column) const;
    // Texts that stand for no date: empty, "-", "N/A", zero dates.
    static bool IsEmptyDate(const QString& text);
    // The date text to bind for mapped column `index`, adjusted by the date
    // parser; a column whose format names no notation reads its values in
    // the notation of its first one.
    QString DateValue(int index, const QString& text);
    // The number text for the database ("DB", bound values) or for SQL
    // text (any other target). A number as JSON writes it is taken as
    // written; the notation of numbers written otherwise is taken from the
    // column's first such text, and a later text that does not fit it raises.
    QString ParseNumber(int index, const QString& text, const QString& target);
    // The statement with the bind variable of column `index` replaced by
    // the value as a SQL literal (SQL script files).
    QString SetValueIntoText(const QString& statement, int index, const QString& value);

    // Source columns whose source field type is numeric (SQL files).
    void SetSourceFieldTypes(const QHash<QString, TFieldType>& sourceTypes);
    // Detects the date formats from sample rows; the columns that then
    // have one become the date columns.
    void TakeSample(const TSampleRows& rows);

private:
    void BuildParamNames();
    void BuildColumnClasses();
    void BuildValueExpressions();
    QString DateExpression(int index) const;
    void CheckUpdateKey(const QString& loadType) const;
    int KeyIndex() const;
    QString DateLiteral(int index, const QString& value, QString& search);
    QString BooleanLiteral(int index, const QString& value);
    QString NumberLiteral(int index, const QString& value);
    QString TextLiteral(const QString& value) const;

    QStringList FParamNames;
    QStringList FDateColumns;
    QStringList FNumberColumnsOut;
    QStringList FLobColumns;
    QStringList FValueExpressions;
    std::vector<TColumnNumberReader> FNumberReaders;
    TFirstValueDateFormats FFirstValueFormats;
    std::unique_ptr<TNumberFormatParser> FNumberParser;
    QStringList FSourceNumberColumns;
    bool FHasBinaryLob = false;
    TDBTableStruct* FTable = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
};

}  // namespace quillmar

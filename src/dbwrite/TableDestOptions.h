#pragma once

#include "dbwrite/DBTableStruct.h"
#include "session/DestOptions.h"
#include "values/DateFormatMatcher.h"

#include <QString>

#include <memory>

namespace quillmar {

class TDBConvertObjectFactory;
class TSqlWriter;
class TUniDBWriter;

// The destination schema; a new object takes the destination connection's
// current schema when the dictionary tells one.
class TDestSchemaOptions : public TDataConvertModel {
public:
    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;

    QString Schema;
};

// Which table, how to load it, and whether to write a SQL script instead.
class TDestTableOptions : public TDataConvertModel {
public:
    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;

    bool IsKeyedLoad() const;

    QString Schema;
    QString TableName;
    QString LoadType;  // "Append", "Replace", "Update", "Upsert"; empty when new
    QString UpdateKey;
    QString SaveToSqlFile;
    QString SqlToSqlEncoding;
};

// A database table as the destination of a session: schema, table, load
// type with its key, an optional SQL script file, and per mapped column its
// date format and NULL marker. Turns them into the table structure the
// writers use and chooses the writer.
//
// The database comes from the destination's convert-object factory: the one
// given to SetDestination, else the process-wide one.
class TTableDestOptions : public TDestOptions {
public:
    TTableDestOptions();
    ~TTableDestOptions() override;

    void SetDestination(TDBConvertObjectFactory& factory) { FDestination = &factory; }

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    // Fills Table from the options and the database.
    void AfterLoad() override;
    QString Describe() const override;

    void CreateWriters() override;
    void FreeWriters() override;
    // The SQL script writer when a SQL file is named, else the database
    // writer; made when missing.
    void ChooseWriter() override;
    bool CanConvert() const override;
    // The SQL file with its date patterns filled in, when one is named.
    QString OutputFile() const override;
    QString GetDescription() const override;
    QString GetTableName() const override;
    void MapAllColumns() override;

    // What the destination page checks before it lets the user go on, as
    // its messages: empty when the options can run.
    QString CheckOptions() const;

    TDestSchemaOptions& SchemaOptions() const { return *FSchemaOptions; }
    TDestTableOptions& TableOptions() const { return *FTableOptions; }
    TDBTableStruct& Table() const { return *FTable; }
    // Proposes date formats for the columns of Table.
    const TDateFormatMatcher& DateMatcher() const { return *FDateMatcher; }

    // "DestFields" text of the mapped fields and its reading.
    QString DestFieldsText() const;
    void ParseDestFields(const QString& text);

protected:
    bool AcceptsFormat(const QString& field) const override;

private:
    TDBConvertObjectFactory* Destination() const;
    void FillTableFromDatabase(TDBConvertObjectFactory& destination);

    std::unique_ptr<TDestSchemaOptions> FSchemaOptions;
    std::unique_ptr<TDestTableOptions> FTableOptions;
    std::unique_ptr<TDBTableStruct> FTable;
    std::unique_ptr<TTableDateFormatMatcher> FDateMatcher;
    std::unique_ptr<TUniDBWriter> FDBWriter;
    std::unique_ptr<TSqlWriter> FSqlWriter;
    TDBConvertObjectFactory* FDestination = nullptr;
};

}  // namespace quillmar

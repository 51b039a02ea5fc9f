#pragma once

#include "dbwrite/FlatFileWriter.h"
#include "dbwrite/UpdateKeyCheck.h"

#include <memory>

namespace quillmar {

class TDBTableStruct;
class TSqlCreator;

// Writes each record as one INSERT, UPDATE or MERGE statement with literal
// values into a SQL script file instead of the database. No COMMIT is
// written; whoever runs the script decides.
class TSqlWriter : public TFlatFileWriter {
public:
    TSqlWriter();
    ~TSqlWriter() override;

    // Hands the table (not owned) to the creator; its mapped columns become
    // the field names.
    void SetTableStruct(TDBTableStruct& table);
    TSqlCreator& Creator() const { return *FCreator; }

    bool NeedsSourceSample() const override { return true; }
    // Detects the date formats of the sample.
    void ReadSourceSample(const TSampleRows& rows) override;
    // Also tells the creator which source columns are numbers.
    void InitBySourceTableStruct(const TTableStruct& sourceStruct) override;

    void BeforeWork() override;
    void NewRecord() override;
    void SetValue(int columnIndex, const QString& text) override;
    void Write() override;

private:
    std::unique_ptr<TSqlCreator> FCreator;
    TDBTableStruct* FTable = nullptr;
    TUpdateKeyCheck FKeyCheck;
    QString Statement;
    QString BaseStatement;
};

}  // namespace quillmar

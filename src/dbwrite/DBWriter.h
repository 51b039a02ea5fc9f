#pragma once

#include "session/DataWriter.h"

#include <memory>

namespace quillmar {

class TDBTableStruct;
class TSqlCreator;

// A writer into a database table: the destination table structure (not
// owned) and the statement builder over it.
class TDBWriter : public TDataWriter {
public:
    TDBWriter();
    ~TDBWriter() override;

    // Also hands the table to the creator.
    void SetTableStruct(TDBTableStruct& table);
    bool HasTable() const { return FTable != nullptr; }
    TDBTableStruct& Table() const;
    TSqlCreator& Creator() const { return *FCreator; }

    // The mapped columns of the table.
    QStringList FieldNames() const override;
    bool NeedsSourceTableStruct() const override { return false; }
    // Columns whose date format is still "Auto Detect" need the sample.
    bool NeedsSourceSample() const override;
    void ReadSourceSample(const TSampleRows& rows) override;

private:
    TDBTableStruct* FTable = nullptr;
    std::unique_ptr<TSqlCreator> FCreator;
};

}  // namespace quillmar

#pragma once

#include "foundation/MyIniFile.h"
#include "session/DataWriter.h"
#include "session/DestOptions.h"

#include <QList>
#include <QStringList>

namespace quillmar::test {

// What the recording writer did, and when it is told to fail.
struct TWriterScript {
    QString FailWriteWhenFirstValueIs;     // Write raises for such records
    QString FailSetValueOn;                // SetValue raises for this value
    bool FailAfterWork = false;            // the final commit fails
    int FieldCount = 100;                  // fields the destination has
    int BeforeWorkCalls = 0;
    int AfterWorkCalls = 0;
    QList<QStringList> Written;
};

// A writer that keeps the records it is given, standing in for a database
// where the loop's own decisions are under test.
class TRecordingWriter : public TDataWriter {
public:
    explicit TRecordingWriter(TWriterScript& script) : FScript(script) {}

    QStringList FieldNames() const override;
    void BeforeWork() override { ++FScript.BeforeWorkCalls; }
    void AfterWork() override;
    void NewRecord() override { FRecord.clear(); }
    void SetValue(int columnIndex, const QString& text) override;
    void Write() override;
    QString GetDescription() const override { return QStringLiteral("To recording writer"); }

private:
    TWriterScript& FScript;
    QStringList FRecord;
};

// A destination that remembers a table name and writes through the
// recording writer.
class TRecordingDestOptions : public TDestOptions {
public:
    QString DestTable;
    // Shared by every instance, because the session factory creates the
    // options by name and tests cannot reach them before that.
    static TWriterScript& Script();

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    void CreateWriters() override {}
    void ChooseWriter() override;
    QString GetDescription() const override { return DestTable; }
    QString GetTableName() const override { return DestTable; }
    void MapAllColumns() override {}
};

// Makes the session factory create the recording destination for "Table"
// and resets its script.
void UseRecordingDestOptions();

}  // namespace quillmar::test

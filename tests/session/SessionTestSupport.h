#pragma once

#include "foundation/MyIniFile.h"
#include "session/DestOptions.h"

namespace quillmar::test {

// A destination that only remembers a table name, standing in for the
// table destination while the session model is tested on its own.
class TRecordingDestOptions : public TDestOptions {
public:
    QString DestTable;

    void SaveToFile(const QString& fileName, const QString& sectionName) const override
    {
        TMyIniFile(fileName).WriteString(sectionName, QStringLiteral("DestTable"), DestTable);
    }
    void LoadFromFile(const QString& fileName, const QString& sectionName) override
    {
        DestTable = TMyIniFile(fileName).ReadString(sectionName, QStringLiteral("DestTable"), QString());
    }
    bool Equals(const TDataConvertModel& other) const override
    {
        const auto* that = AsSameClass<TRecordingDestOptions>(other);
        return that && DestTable == that->DestTable && TDestOptions::Equals(other);
    }
    void CreateWriters() override {}
    void ChooseWriter() override {}
    QString GetDescription() const override { return DestTable; }
    QString GetTableName() const override { return DestTable; }
    void MapAllColumns() override {}
};

// Makes the session factory create the stand-in for "Table" destinations.
void UseRecordingDestOptions();

}  // namespace quillmar::test

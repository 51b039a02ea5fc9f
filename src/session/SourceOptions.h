#pragma once

#include "session/DataConvertModel.h"
#include "source/PartColumnDataReader.h"
#include "values/SampleRows.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace quillmar {

class TDataReader;
class TTableStruct;

// The options of one source: which columns to load, what the source's
// reader reports (column names, the first rows), the sampled structure, and
// the reader itself.
class TSourceOptions : public TDataConvertModel {
public:
    static constexpr int PreviewRowCount = 10;

    TSourceOptions();
    ~TSourceOptions() override;

    QString SetType = QStringLiteral("SetType1To1");
    bool MapColumns = false;        // the user chose the columns; false loads all
    QList<int> SelectedIndexes;     // 0-based, in load order
    QStringList SelectedNames;      // the same columns' names
    QStringList ColumnNames;        // all columns the reader reports
    TSampleRows PreviewRows;        // up to 10 rows from the start

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    // Refreshes column names and preview rows from the source.
    void AfterLoad() override { Refresh(); }

    // The reader to convert from: the source reader, or a column subset of
    // it when not all columns are selected in order.
    virtual TDataReader& GetReader();
    virtual void CreateReader() = 0;
    virtual void ConfigureReader() {}
    virtual void PrepareReader() { ConfigureReader(); }
    virtual void UpdateTableStruct();
    // Drops a selection that points beyond the last column.
    virtual void CheckSelection();
    virtual bool SelectByNames() const { return true; }
    virtual void BeforePrepare() {}
    // Position in ColumnNames without regard to case; -1 when absent.
    virtual int IndexOfColumn(const QString& name) const;
    virtual void SelectAllColumns();
    virtual QString GetSourceText() const = 0;
    virtual QString GetSourceName() const = 0;
    virtual void SetSource(const QString& text) = 0;
    virtual void SetParam(const QString& name, const QString& value) = 0;
    virtual QString GetParam(const QString& name) const = 0;

    // Re-reads column names and preview rows through the reader.
    void Refresh();
    // A new options object of this class with the same settings and a
    // reader of its own: it can be refreshed on another thread while this
    // one stays in use, and handed back with TakeRefreshed.
    virtual std::unique_ptr<TSourceOptions> CopySettings() const = 0;
    // Takes over what a refresh of a copy of these options read.
    virtual void TakeRefreshed(const TSourceOptions& refreshed);
    // Readies the source for a run: refresh, check and complete the
    // selection, rebuild the structure, configure the reader.
    void PrepareConvert();

    TTableStruct& TableStruct() const { return *FTableStruct; }
    // The source reader, created on first use.
    TDataReader& Reader();

protected:
    // What CopySettings copies at each level of the class tree.
    virtual void CopySettingsInto(TSourceOptions& copy) const;
    // Selects all columns in their order.
    void SelectEveryColumn();
    void SetReader(std::unique_ptr<TDataReader> reader);
    bool HasReader() const { return FReader != nullptr; }

private:
    std::unique_ptr<TDataReader> FReader;
    TPartColumnDataReaderAdapter FColumnSubset;
    std::unique_ptr<TTableStruct> FTableStruct;
};

}  // namespace quillmar

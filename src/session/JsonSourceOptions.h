#pragma once

#include "session/FileSourceOptions.h"

namespace quillmar {

class TJsonReader;

// A JSON file as a source: where in the document the records are and how
// deep nested objects are flattened into columns.
class TJsonSourceOptions : public TFileSourceOptions {
public:
    QString DataItem;  // the data-item path; empty selects the records of the file
    int Sublevel = 1;

    // Stores the path; a path into the document names the source after
    // the records it points at.
    void SetDataItem(const QString& path);
    // "…|categories^0" -> "category", "…|Users" -> "User".
    static QString SuggestName(const QString& path);

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    QString Describe() const override;

    std::unique_ptr<TSourceOptions> CopySettings() const override;
    void CreateReader() override;
    void ConfigureReader() override;

    TJsonReader& JsonReader();

protected:
    void CopySettingsInto(TSourceOptions& copy) const override;

private:
    // The selected columns the records are to give: a member only later
    // records have is read all the same.
    QStringList SelectedRecordColumns() const;
};

}  // namespace quillmar

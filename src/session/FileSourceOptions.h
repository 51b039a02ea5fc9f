#pragma once

#include "session/SourceOptions.h"

namespace quillmar {

class TFileReader;
class TMyIniFile;

// A source read from one file, possibly downloaded from an address first.
class TFileSourceOptions : public TSourceOptions {
public:
    QString SourceFile;
    QString SourceUrl;  // where SourceFile was downloaded from, or empty
    // Handed to the file reader: add a last "FileName" column, without the
    // extension when WithoutExt. Set by a folder source for each file.
    bool FileNameAsColumn = false;
    bool WithoutExt = false;

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    // Downloads the file again from SourceUrl when the run is unattended or
    // the local file is missing.
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    QString Describe() const override;

    // The data file a session section names ("SourceFile", else the older
    // "DataFile"), without loading anything.
    static QString ReadSourceFile(const TMyIniFile& ini, const QString& sectionName);

    void ConfigureReader() override;
    void TakeRefreshed(const TSourceOptions& refreshed) override;
    bool SelectByNames() const override { return true; }
    void CheckSelection() override {}
    void SelectAllColumns() override;
    QString GetSourceText() const override;
    QString GetSourceName() const override;
    void SetSource(const QString& text) override;
    void SetParam(const QString& name, const QString& value) override;
    QString GetParam(const QString& name) const override;

    // The name the reader and the outputs show for this source.
    const QString& DisplayName() const { return FDisplayName; }

protected:
    void CopySettingsInto(TSourceOptions& copy) const override;
    void SetDisplayName(const QString& name) { FDisplayName = name; }
    TFileReader& FileReader();

private:
    QString FDisplayName;
};

}  // namespace quillmar

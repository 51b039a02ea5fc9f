#pragma once

#include "session/DataConvertModel.h"

namespace quillmar {

// Which rows of a source are loaded: all, or a part after skipping some.
class TConvertRowsSelectOptions : public TDataConvertModel {
public:
    QString LoadRowsType;  // "All" or "Part"; empty means all
    int LoadRows = 0;
    int SkipRows = 0;

    // Only "part", in any letter case, limits the rows.
    bool IsPart() const { return LoadRowsType.toLower() == QLatin1String("part"); }

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
};

}  // namespace quillmar

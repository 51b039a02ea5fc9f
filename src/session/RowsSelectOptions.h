#pragma once

#include "session/DataConvertModel.h"

namespace quillmar {

// Which rows of a source are loaded: all, or a part after skipping some.
class TConvertRowsSelectOptions : public TDataConvertModel {
public:
    static constexpr const char* AllRows = "All";

    // "All" or "Part"; a session without it, or with it empty, loads all rows
    // and reads "All", as the summary page saves it.
    QString LoadRowsType = QLatin1String(AllRows);
    int LoadRows = 0;
    int SkipRows = 0;

    // Only "part", in any letter case, limits the rows.
    bool IsPart() const { return LoadRowsType.toLower() == QLatin1String("part"); }

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
};

}  // namespace quillmar

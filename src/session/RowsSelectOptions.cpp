#include "session/RowsSelectOptions.h"

#include "foundation/MyIniFile.h"

namespace quillmar {

void TConvertRowsSelectOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TMyIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("LoadRowsType"), LoadRowsType);
    ini.WriteInteger(sectionName, QStringLiteral("LoadRows"), LoadRows);
    ini.WriteInteger(sectionName, QStringLiteral("SkipRows"), SkipRows);
}

void TConvertRowsSelectOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    const TMyIniFile ini(fileName);
    LoadRowsType = ini.ReadString(sectionName, QStringLiteral("LoadRowsType"), QString());
    LoadRows = ini.ReadInteger(sectionName, QStringLiteral("LoadRows"), 0);
    SkipRows = ini.ReadInteger(sectionName, QStringLiteral("SkipRows"), 0);
}

bool TConvertRowsSelectOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TConvertRowsSelectOptions>(other);
    return that && LoadRowsType == that->LoadRowsType && LoadRows == that->LoadRows && SkipRows == that->SkipRows;
}

}  // namespace quillmar

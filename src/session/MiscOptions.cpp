#include "session/MiscOptions.h"

#include "foundation/AppFolders.h"
#include "foundation/MyIniFile.h"

#include <QDate>

namespace quillmar {

QString TConvertMiscOptions::ProposedLogFile()
{
    return DataFolder() + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void TConvertMiscOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TMyIniFile ini(fileName);
    ini.WriteInteger(sectionName, QStringLiteral("ErrorsToAllow"), ErrorsToAllow);
    ini.WriteString(sectionName, QStringLiteral("LogFile"), LogFile);
}

void TConvertMiscOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    const TMyIniFile ini(fileName);
    ErrorsToAllow = ini.ReadInteger(sectionName, QStringLiteral("ErrorsToAllow"), DefaultErrorsToAllow);
    LogFile = ini.ReadString(sectionName, QStringLiteral("LogFile"), QString());
}

bool TConvertMiscOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TConvertMiscOptions>(other);
    return that && ErrorsToAllow == that->ErrorsToAllow && LogFile == that->LogFile;
}

}  // namespace quillmar

#include "session/MiscOptions.h"

#include "foundation/AppFolders.h"
#include "foundation/MyIniFile.h"
#include "foundation/OptionFields.h"

#include <QDate>

namespace quillmar {

namespace {

using TField = TOptionField<TConvertMiscOptions>;
// The keys, in the order they are written.
const TOptionFields<TConvertMiscOptions>& Fields()
{
    static const TOptionFields<TConvertMiscOptions> fields = {
        TField::Integer("ErrorsToAllow", &TConvertMiscOptions::ErrorsToAllow,
                        TConvertMiscOptions::DefaultErrorsToAllow),
        TField::Text("LogFile", &TConvertMiscOptions::LogFile),
    };
    return fields;
}

}  // namespace

QString TConvertMiscOptions::ProposedLogFile()
{
    return DataFolder() + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void TConvertMiscOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TMyIniFile ini(fileName);
    Fields().Save(*this, ini, sectionName);
}

void TConvertMiscOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    Fields().Load(*this, TMyIniFile(fileName), sectionName);
}

bool TConvertMiscOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TConvertMiscOptions>(other);
    return that && Fields().Equal(*this, *that);
}

}  // namespace quillmar

/*
 * Saves, loads and compares the error allowance and log file through one shared table of option
 * fields, so all three operations work on the same keys in the same order.
 */
#include "session/MiscOptions.h"

#include "foundation/AppFolders.h"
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
    // The date is added straight after DataFolder() with no separator inserted here, giving eight
    // digits then ".log" as the file name.
    return DataFolder() + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void TConvertMiscOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    Fields().SaveToFile(*this, fileName, sectionName);
}

void TConvertMiscOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    Fields().LoadFromFile(*this, fileName, sectionName);
}

bool TConvertMiscOptions::Equals(const TDataConvertModel& other) const
{
    // A null result from AsSameClass makes the two objects unequal without comparing any field.
    const auto* that = AsSameClass<TConvertMiscOptions>(other);
    return that && Fields().Equal(*this, *that);
}

}  // namespace quillmar

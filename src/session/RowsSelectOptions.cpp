#include "session/RowsSelectOptions.h"

#include "foundation/OptionFields.h"

namespace quillmar {

namespace {

using TField = TOptionField<TConvertRowsSelectOptions>;
// The keys, in the order they are written.
const TOptionFields<TConvertRowsSelectOptions>& Fields()
{
    static const TOptionFields<TConvertRowsSelectOptions> fields = {
        TField::Text("LoadRowsType", &TConvertRowsSelectOptions::LoadRowsType),
        TField::Integer("LoadRows", &TConvertRowsSelectOptions::LoadRows),
        TField::Integer("SkipRows", &TConvertRowsSelectOptions::SkipRows),
    };
    return fields;
}

}  // namespace

void TConvertRowsSelectOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    Fields().SaveToFile(*this, fileName, sectionName);
}

void TConvertRowsSelectOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    Fields().LoadFromFile(*this, fileName, sectionName);
}

bool TConvertRowsSelectOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TConvertRowsSelectOptions>(other);
    return that && Fields().Equal(*this, *that);
}

}  // namespace quillmar

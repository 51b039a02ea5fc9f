/*
 * Saves, loads and compares which rows of a source load, through one table of option fields that
 * all three methods share. LoadRowsType uses its own read and compare code, and LoadRows and
 * SkipRows are plain integers.
 */
#include "session/RowsSelectOptions.h"

#include "foundation/OptionFields.h"

namespace quillmar {

namespace {

using TField = TOptionField<TConvertRowsSelectOptions>;
// The keys, in the order they are written.
const TOptionFields<TConvertRowsSelectOptions>& Fields()
{
    static const TOptionFields<TConvertRowsSelectOptions> fields = {
        TField::Coded(
            "LoadRowsType", [](const TConvertRowsSelectOptions& owner) { return owner.LoadRowsType; },
            [](TConvertRowsSelectOptions& owner, const QString& text) {
                // Empty text is stored as "All", so LoadRowsType is never empty after a load. The
                // comparison below would count "" and "All" as different, so without this a loaded
                // session would not match a fresh one.
                owner.LoadRowsType = text.isEmpty() ? QLatin1String(TConvertRowsSelectOptions::AllRows) : text;
            },
            // The letter case does not change which rows load.
            [](const TConvertRowsSelectOptions& a, const TConvertRowsSelectOptions& b) {
                // Only letter case is ignored. Because of this, a session whose type differs only
                // in case, "part" against "Part", does not count as modified.
                return a.LoadRowsType.compare(b.LoadRowsType, Qt::CaseInsensitive) == 0;
            }),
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

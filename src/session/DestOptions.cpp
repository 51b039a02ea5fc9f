/*
 * Keeps a destination's field mapping (names, formats and NULLIF texts) and the writer it owns,
 * compares mappings by value, and stores per-field flags without regard to letter case.
 */
#include "session/DestOptions.h"

#include "session/DataWriter.h"

namespace quillmar {

namespace {

// Looks up each listed field's value and joins them with '|' in list order, so keys outside the
// field list never affect the result.
QString JoinedValues(const QStringList& fields, const TNameValueList& values)
{
    QStringList texts;
    for (const QString& field : fields)
        texts << values.Value(field);
    return texts.join(QLatin1Char('|'));
}

}  // namespace

TDestOptions::TDestOptions() = default;

TDestOptions::~TDestOptions() = default;

void TDestOptions::FreeWriters()
{
    FWriter.reset();
}

void TDestOptions::SetWriter(std::unique_ptr<TDataWriter> writer)
{
    FWriter = std::move(writer);
}

bool TDestOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TDestOptions>(other);
    // Field names must match in order before formats and NULLIF texts are compared through
    // JoinedValues; FlaggedFields, IsMultiItem and IsLastItem take no part.
    return that && FieldNames == that->FieldNames
           && JoinedValues(FieldNames, FieldFormats) == JoinedValues(that->FieldNames, that->FieldFormats)
           && JoinedValues(FieldNames, FieldNullIfs) == JoinedValues(that->FieldNames, that->FieldNullIfs);
}

void TDestOptions::AddField(const QString& name, const QString& format, const QString& nullIf, bool fromSessionFile)
{
    FieldNames << name;
    // Example: a field mapped with a non-empty format that AcceptsFormat refuses is stored with an
    // empty format, while the same field read from a session file keeps its format.
    const bool keepFormat = !format.isEmpty() && (fromSessionFile || AcceptsFormat(name));
    FieldFormats.SetValue(name, keepFormat ? format : QString());
    FieldNullIfs.SetValue(name, nullIf);
}

void TDestOptions::ClearFields()
{
    FieldNames.clear();
    FieldFormats.Clear();
    FieldNullIfs.Clear();
    FlaggedFields.clear();
}

void TDestOptions::SetFlagged(const QString& field, bool flagged)
{
    // The name is stored in lower case, so IsFlagged finds it whatever letter case the caller
    // uses.
    if (flagged)
        FlaggedFields.insert(field.toLower());
    else
        FlaggedFields.remove(field.toLower());
}

}  // namespace quillmar

/*
 * Extends a file source with the path of a JSON data item and a sublevel, stores both after the
 * file source's keys, and configures the JSON reader from them. Setting a data item also names the
 * source after the item's last path element, except for the two whole-document paths. When the
 * reader is configured for a many-to-many set, a saved path that a file rejects falls back to the
 * reader's default item. The source is then named after the item the reader actually uses.
 */
#include "session/JsonSourceOptions.h"

#include "foundation/OptionFields.h"
#include "json/JsonReader.h"

namespace quillmar {

namespace {

// These two paths are never used to name the source.
bool IsWholeDocumentPath(const QString& path)
{
    return path == QLatin1String("{}") || path == QLatin1String("[]");
}

using TField = TOptionField<TJsonSourceOptions>;
// The keys, in the order they are written after the file source's own. The
// data item is set through SetDataItem, which also names the source.
const TOptionFields<TJsonSourceOptions>& Fields()
{
    static const TOptionFields<TJsonSourceOptions> fields = {
        TField::Coded(
            "DataItem", [](const TJsonSourceOptions& o) { return o.DataItem; },
            [](TJsonSourceOptions& o, const QString& text) { o.SetDataItem(text); },
            [](const TJsonSourceOptions& a, const TJsonSourceOptions& b) { return a.DataItem == b.DataItem; }),
        TField::Integer("Sublevel", &TJsonSourceOptions::Sublevel, 1),
    };
    return fields;
}

}  // namespace

QString TJsonSourceOptions::SuggestName(const QString& path)
{
    // Takes the text after the last '|', or all of it when there is none, and drops everything
    // from the first '^'.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('|')) + 1);
    const qsizetype caret = name.indexOf(QLatin1Char('^'));
    if (caret >= 0)
        name = name.left(caret);
    // Example: "root|Categories" gives "category" (lower-cased), "root|Orders^2" gives "Order",
    // and "root|Status" gives "Statu".
    if (name.endsWith(QLatin1String("ies"), Qt::CaseInsensitive))
        return name.left(name.size() - 3).toLower() + QLatin1Char('y');
    if (name.endsWith(QLatin1Char('s'), Qt::CaseInsensitive))
        name.chop(1);
    return name;
}

void TJsonSourceOptions::SetDataItem(const QString& path)
{
    DataItem = path;
    if (!IsWholeDocumentPath(path))
        SetDisplayName(SuggestName(path));
}

void TJsonSourceOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    // The file source's keys, the base source's included, come first, then DataItem and Sublevel
    // in the same section.
    TFileSourceOptions::SaveToFile(fileName, sectionName);
    Fields().SaveToFile(*this, fileName, sectionName);
}

void TJsonSourceOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    // This runs after the file source load, so any download has already happened; DataItem is then
    // set through SetDataItem, which replaces the name SetSource gave.
    TFileSourceOptions::LoadFromFile(fileName, sectionName);
    Fields().LoadFromFile(*this, fileName, sectionName);
}

bool TJsonSourceOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TJsonSourceOptions>(other);
    // DataItem and Sublevel are compared first, then the file source's own rules.
    return that && Fields().Equal(*this, *that) && TFileSourceOptions::Equals(other);
}

QString TJsonSourceOptions::Describe() const
{
    return TFileSourceOptions::Describe() + QStringLiteral("\r\nDataItem: ") + DataItem
           + QStringLiteral("\r\nSublevel: ") + QString::number(Sublevel);
}

std::unique_ptr<TSourceOptions> TJsonSourceOptions::CopySettings() const
{
    // A JSON object is created so that CopySettingsInto's cast to TJsonSourceOptions succeeds.
    auto copy = std::make_unique<TJsonSourceOptions>();
    CopySettingsInto(*copy);
    return copy;
}

void TJsonSourceOptions::CopySettingsInto(TSourceOptions& copy) const
{
    TFileSourceOptions::CopySettingsInto(copy);
    // copy must be a TJsonSourceOptions, or this reference cast throws std::bad_cast.
    auto& json = dynamic_cast<TJsonSourceOptions&>(copy);
    json.DataItem = DataItem;
    json.Sublevel = Sublevel;
}

void TJsonSourceOptions::CreateReader()
{
    // Replaces any earlier reader with a new JSON reader.
    SetReader(std::make_unique<TJsonReader>());
}

QStringList TJsonSourceOptions::SelectedRecordColumns() const
{
    QStringList names = SelectedNames;
    // The file name column is the file reader's own, no member of a record.
    if (FileNameAsColumn)
        names.removeIf([](const QString& name) {
            return name.compare(TFileReader::FileNameColumnName(), Qt::CaseInsensitive) == 0;
        });
    return names;
}

TJsonReader& TJsonSourceOptions::JsonReader()
{
    // The reference cast throws std::bad_cast when the current reader is not a JSON reader.
    return dynamic_cast<TJsonReader&>(Reader());
}

void TJsonSourceOptions::ConfigureReader()
{
    TFileSourceOptions::ConfigureReader();
    TJsonReader& reader = JsonReader();
    reader.SetFileName(SourceFile);
    // A path is tested on the columns the file itself gives.
    reader.SetRequiredColumns({});
    // Each file of a many-to-many set may differ, so a path that TestDataItem rejects falls back
    // to the reader's default item; other sets always use DataItem.
    if (SetType == QLatin1String("SetTypeNToN") && !reader.TestDataItem(DataItem))
        reader.SetDataItem(reader.GetDefaultDataItem());
    else
        reader.SetDataItem(DataItem);
    reader.SetSublevel(Sublevel);
    // Required columns are set only after the data item is chosen, so the test above is not
    // limited by them.
    reader.SetRequiredColumns(SelectedRecordColumns());
    // The name comes from the item actually used, which may be the default item.
    if (!IsWholeDocumentPath(reader.DataItem()))
        SetDisplayName(SuggestName(reader.DataItem()));
}

}  // namespace quillmar

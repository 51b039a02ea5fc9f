/*
 * Holds a session's sources: one item's source options, made by the factory, and for sets a
 * chooser that points those options at each item. The single-item kind passes saving, loading,
 * comparing and describing straight to the item. The set kind handles the chooser first and then
 * the item. After loading, it refreshes from the first item that can be read, so the set's columns
 * are shown.
 */
#include "session/SourceSetOptions.h"

#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/Logger.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/FileSourceOptions.h"

namespace quillmar {

TSourceSetOptions::TSourceSetOptions(QString sourceType, TConvertSessionObjectFactory& factory)
    : FSourceType(std::move(sourceType)),
      FFactory(factory),
      FItemOptions(factory.NewSourceOptions(TypeWithoutSet(FSourceType)))
{
}

void T1ItemSourceSetOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    ItemOptions().SaveToFile(fileName, sectionName);
}

void T1ItemSourceSetOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    ItemOptions().LoadFromFile(fileName, sectionName);
}

bool T1ItemSourceSetOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<T1ItemSourceSetOptions>(other);
    return that && ItemOptions().Equals(that->ItemOptions());
}

void T1ItemSourceSetOptions::AfterLoad()
{
    ItemOptions().AfterLoad();
}

QString T1ItemSourceSetOptions::Describe() const
{
    return TSourceSetOptions::Describe() + QStringLiteral("\r\n") + ItemOptions().Describe();
}

QString T1ItemSourceSetOptions::GetItemText(int /*index*/) const
{
    return ItemOptions().GetSourceText();
}

QStringList T1ItemSourceSetOptions::SourceFiles() const
{
    // Only file-based item options have a file; any other kind gives an empty list.
    const auto* fileSource = dynamic_cast<const TFileSourceOptions*>(&ItemOptions());
    return fileSource ? QStringList{fileSource->SourceFile} : QStringList();
}

TNItemSourceSetOptions::TNItemSourceSetOptions(QString sourceType, QString setType,
                                               TConvertSessionObjectFactory& factory)
    : TSourceSetOptions(std::move(sourceType), factory),
      FSetType(std::move(setType)),
      FChooser(factory.NewSourceSetChoiceOptions(TypeWithoutSet(SourceType())))
{
    // The item options get the set type, and CopySettings carries it into any copies.
    ItemOptions().SetType = FSetType;
}

void TNItemSourceSetOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    // The chooser's keys are written before the item's, both into the same section.
    FChooser->SaveToFile(fileName, sectionName);
    ItemOptions().SaveToFile(fileName, sectionName);
}

void TNItemSourceSetOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    FChooser->LoadFromFile(fileName, sectionName);
    // Older N To 1 sessions never chose columns: every file loads all of its own.
    const bool hasColumnChoice =
        FSetType != QLatin1String("SetTypeNTo1") || ReadTextFile(fileName).contains(QLatin1String("MapColumns="));
    if (hasColumnChoice)
        ItemOptions().LoadFromFile(fileName, sectionName);
    // The first item with content that can be read shows the set's columns;
    // one that cannot be read fails on its own when the run reaches it, and
    // must not stop the others.
    const QString firstItem = FChooser->FirstItem();
    // With no first item there is nothing to refresh, and the item options stay as loaded.
    if (firstItem.isEmpty())
        return;
    // Starts at the first item's index, or at 0 when IndexOfItem gives -1, and stops at the first
    // refresh that succeeds. For example, with 3 items where item 0 fails, item 1 is refreshed and
    // item 2 is not touched.
    for (int index = std::max(0, FChooser->IndexOfItem(FChooser->ItemName(firstItem))); index < ItemCount(); ++index) {
        try {
            FChooser->SelectItem(ItemOptions(), index);
            ItemOptions().Refresh();
            return;
        } catch (const std::exception& e) {
            // A failure is only logged at debug level and the next item is tried. If every item
            // fails, the item options keep whatever the last try left in them.
            TLog::Global().Debug(QStringLiteral("TNItemSourceSetOptions.LoadFromFile item %1: ").arg(index)
                                 + ExceptionMessage(e));
        }
    }
}

bool TNItemSourceSetOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TNItemSourceSetOptions>(other);
    return that && FChooser->Equals(*that->FChooser) && ItemOptions().Equals(that->ItemOptions());
}

QString TNItemSourceSetOptions::Describe() const
{
    return TSourceSetOptions::Describe() + QStringLiteral("\r\n") + FChooser->Describe() + QStringLiteral("\r\n")
           + ItemOptions().Describe();
}

QStringList TNItemSourceSetOptions::AfterConvert(const QStringList& sourceTexts)
{
    return FChooser->AfterConvert(sourceTexts);
}

void TNItemSourceSetOptions::SelectItem(int index)
{
    // Unlike PointItemAt alone, this also reads the item through Refresh.
    PointItemAt(index);
    ItemOptions().Refresh();
}

void TNItemSourceSetOptions::PointItemAt(int index)
{
    TSourceOptions& item = ItemOptions();
    FChooser->SelectItem(item, index);
    // In an N To 1 set without chosen columns, the selection is cleared for each item, so
    // PrepareConvert refills it with that item's own columns.
    if (FSetType == QLatin1String("SetTypeNTo1") && !item.MapColumns) {
        item.SelectedIndexes.clear();
        item.SelectedNames.clear();
    }
}

int TNItemSourceSetOptions::ItemCount() const
{
    return FChooser->ItemCount();
}

QString TNItemSourceSetOptions::GetItemText(int index) const
{
    // value() gives an empty string for an index out of range.
    return FChooser->ItemNames().value(index);
}

QStringList TNItemSourceSetOptions::SourceFiles() const
{
    QStringList files;
    // Each path comes from a chooser name through ItemPath.
    for (const QString& name : FChooser->ItemNames())
        files << FChooser->ItemPath(name);
    return files;
}

}  // namespace quillmar

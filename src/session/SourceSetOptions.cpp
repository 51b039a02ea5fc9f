#include "session/SourceSetOptions.h"

#include "foundation/FileUtil.h"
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
    const auto* fileSource = dynamic_cast<const TFileSourceOptions*>(&ItemOptions());
    return fileSource ? QStringList{fileSource->SourceFile} : QStringList();
}

TNItemSourceSetOptions::TNItemSourceSetOptions(QString sourceType, QString setType,
                                               TConvertSessionObjectFactory& factory)
    : TSourceSetOptions(std::move(sourceType), factory),
      FSetType(std::move(setType)),
      FChooser(factory.NewSourceSetChoiceOptions(TypeWithoutSet(SourceType())))
{
    ItemOptions().SetType = FSetType;
}

void TNItemSourceSetOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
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
    // The first item with content shows the set's columns.
    const QString firstItem = FChooser->FirstItem();
    if (!firstItem.isEmpty()) {
        FChooser->SelectItem(ItemOptions(), std::max(0, FChooser->IndexOfItem(FChooser->ItemName(firstItem))));
        ItemOptions().Refresh();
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

void TNItemSourceSetOptions::AfterConvert(const QStringList& sourceTexts)
{
    FChooser->AfterConvert(sourceTexts);
}

void TNItemSourceSetOptions::SelectItem(int index)
{
    TSourceOptions& item = ItemOptions();
    FChooser->SelectItem(item, index);
    if (FSetType == QLatin1String("SetTypeNTo1") && !item.MapColumns) {
        item.SelectedIndexes.clear();
        item.SelectedNames.clear();
    }
    item.Refresh();
}

int TNItemSourceSetOptions::ItemCount() const
{
    return FChooser->ItemCount();
}

QString TNItemSourceSetOptions::GetItemText(int index) const
{
    return FChooser->ItemNames().value(index);
}

QStringList TNItemSourceSetOptions::SourceFiles() const
{
    QStringList files;
    for (const QString& name : FChooser->ItemNames())
        files << FChooser->ItemPath(name);
    return files;
}

}  // namespace quillmar

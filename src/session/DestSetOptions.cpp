/*
 * Builds a destination set around one destination options object made by the factory for the set's
 * type. The one-item set passes persistence, comparison, load completion and description straight
 * to that object.
 */
#include "session/DestSetOptions.h"

#include "session/ConvertSessionObjectFactory.h"

namespace quillmar {

// FDestType is declared before FItemOptions, so it is already set when the factory call reads it.
TDestSetOptions::TDestSetOptions(QString destType, TConvertSessionObjectFactory& factory)
    : FDestType(std::move(destType)), FItemOptions(factory.NewDestOptions(FDestType))
{
}

// Writes the item's keys straight into the given section; the set adds no keys of its own.
void T1ItemDestSetOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    ItemOptions().SaveToFile(fileName, sectionName);
}

void T1ItemDestSetOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    ItemOptions().LoadFromFile(fileName, sectionName);
}

bool T1ItemDestSetOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<T1ItemDestSetOptions>(other);
    return that && ItemOptions().Equals(that->ItemOptions());
}

void T1ItemDestSetOptions::AfterLoad()
{
    ItemOptions().AfterLoad();
}

QString T1ItemDestSetOptions::Describe() const
{
    // The set's own line comes first, then the item's lines after a CRLF.
    return TDestSetOptions::Describe() + QStringLiteral("\r\n") + ItemOptions().Describe();
}

}  // namespace quillmar

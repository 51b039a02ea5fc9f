/*
 * Selects the current item of a session's source set. When many sources go into one destination,
 * it also tells the destination whether this item is the last one.
 */
#include "session/ItemMapOptions.h"

#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"

namespace quillmar {

bool TItemMapOptions::Equals(const TDataConvertModel& other) const
{
    return AsSameClass<TItemMapOptions>(other) != nullptr;
}

int TItemMapOptions::ItemCount() const
{
    // Zero until a source set has been given.
    return FSourceSet ? FSourceSet->ItemCount() : 0;
}

void T1To1ItemMapOptions::SelectItem(int index)
{
    SourceSet().SelectItem(index);
}

void TNTo1ItemMapOptions::SelectItem(int index)
{
    SourceSet().SelectItem(index);
    TDestOptions& dest = DestSet().ItemOptions();
    dest.IsMultiItem = true;
    // Example: with 3 items, only index 2 sets IsLastItem.
    dest.IsLastItem = index + 1 == ItemCount();
}

}  // namespace quillmar

#pragma once

#include "foundation/Exceptions.h"
#include "foundation/TypeName.h"

namespace quillmar::ui {

// A package or options object received under its declared type, as the
// class a controller needs; any other class raises "Cast Error: <declared>
// to <wanted>, Real type: <actual>".
template <typename Wanted, typename Declared>
Wanted& VerifiedCast(Declared& object)
{
    if (auto* typed = dynamic_cast<Wanted*>(&object))
        return *typed;
    throw Exception(QStringLiteral("Cast Error: ") + TypeNameOf<Declared>() + QStringLiteral(" to ")
                    + TypeNameOf<Wanted>() + QStringLiteral(", Real type: ") + DynamicTypeNameOf(object));
}

}  // namespace quillmar::ui

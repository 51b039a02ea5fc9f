#pragma once

#include "json/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace quillmar {

class TJsonShapePlaces;

// The column slots of the values found at one place of the rows: the
// records themselves, or what lies below one member of one object shape
// there. Records repeat their member names in the same order, and the
// parser gives the objects of one thread with the same names in the same
// order one shared shape: once a member's slot is settled for a shape, the
// members of the next records find their columns by their place in it,
// without their names being built or hashed again.
class TJsonPlaceSlots {
public:
    TJsonPlaceSlots();
    ~TJsonPlaceSlots();
    TJsonPlaceSlots(TJsonPlaceSlots&&) noexcept;
    TJsonPlaceSlots& operator=(TJsonPlaceSlots&&) noexcept;

    // The slot of the name a value at this place takes when it is not
    // flattened; find() answers it the first time.
    template <class TFind>
    int OwnSlot(TFind find)
    {
        if (FOwnSlot == Unsettled)
            FOwnSlot = find();
        return FOwnSlot;
    }
    // The places of the members of the object, an object with members
    // found at this place.
    TJsonShapePlaces& MembersOf(const TdwsJSONObject& object);

    // Objects of this many shapes at one place are remembered at most; past
    // that, what was settled is forgotten and settled anew.
    static constexpr std::size_t MaxShapes = 1024;

private:
    static constexpr int Unsettled = -2;

    int FOwnSlot = Unsettled;
    std::unordered_map<const TdwsJSONShape*, std::unique_ptr<TJsonShapePlaces>> FShapes;
    // The shape found here last, which the next record nearly always has too.
    const TdwsJSONShape* FLastShape = nullptr;
    TJsonShapePlaces* FLastPlaces = nullptr;
};

// The places of the members of one shape, by their index in it.
class TJsonShapePlaces {
public:
    explicit TJsonShapePlaces(const TdwsJSONShape& shape);

    TJsonPlaceSlots& Member(int index) { return FMembers[static_cast<std::size_t>(index)]; }
    // Whether these places were settled for this shape, not for one of an
    // earlier name store at the same address.
    bool IsFor(const TdwsJSONShape& shape) const { return shape.StoreSerial() == FStoreSerial; }

private:
    std::uint32_t FStoreSerial;
    std::vector<TJsonPlaceSlots> FMembers;
};

}  // namespace quillmar

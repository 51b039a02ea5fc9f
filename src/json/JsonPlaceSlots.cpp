/*
 * Keeps, for each object shape found at one place, its members' places, with one TJsonPlaceSlots
 * per member. MembersOf looks shapes up by address and checks them by store serial, rebuilding any
 * entry a gone store left behind, and remembers the last shape for the next record.
 */
#include "json/JsonPlaceSlots.h"

namespace quillmar {

TJsonPlaceSlots::TJsonPlaceSlots() = default;
TJsonPlaceSlots::~TJsonPlaceSlots() = default;
TJsonPlaceSlots::TJsonPlaceSlots(TJsonPlaceSlots&&) noexcept = default;
TJsonPlaceSlots& TJsonPlaceSlots::operator=(TJsonPlaceSlots&&) noexcept = default;

TJsonShapePlaces& TJsonPlaceSlots::MembersOf(const TdwsJSONObject& object)
{
    const TdwsJSONShape* shape = object.Shape();
    if (shape == FLastShape && FLastPlaces->IsFor(*shape))
        return *FLastPlaces;
    // At the limit a new shape drops every settled place; FLastPlaces then points into the cleared
    // map until it is reset below.
    if (FShapes.size() >= MaxShapes && !FShapes.contains(shape))
        FShapes.clear();
    std::unique_ptr<TJsonShapePlaces>& places = FShapes[shape];
    // A shape of a store that is gone may have left its places at this address.
    if (!places || !places->IsFor(*shape))
        places = std::make_unique<TJsonShapePlaces>(*shape);
    FLastShape = shape;
    FLastPlaces = places.get();
    return *places;
}

TJsonShapePlaces::TJsonShapePlaces(const TdwsJSONShape& shape)
    : FStoreSerial(shape.StoreSerial()), FMembers(shape.NameList().size())
{
}

}  // namespace quillmar

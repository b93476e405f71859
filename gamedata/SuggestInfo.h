#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/VClassAssetT.h"

namespace game
{

/// Tells a facility panel that the main screen's suggestion pointed at it. The panel of that kind
/// resets it to None when it opens.
struct SuggestInfo
{
    enum class DeptSuggest
    {
        None = 0,
        Dept = 1,
        ParkingLot = 2,
        CheckIn = 3,
        LockerRoom = 4,
    };

    DeptSuggest dept = DeptSuggest::None;

    static void Describe(engine::TypeBuilder<SuggestInfo>& type);
};

class SuggestInfoAsset : public VClassAssetT<SuggestInfo>
{};

} // namespace game

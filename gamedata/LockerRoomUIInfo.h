#pragma once

#include "Money.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VClassAssetT.h"

#include <optional>

namespace game
{

/// The locker room's figures. `cost` is none at the table's last level.
struct LockerRoomUIInfo
{
    /// Lockers per row of the locker layout.
    static constexpr int kOnceRowMaxLockers = 36;

    int level = 0;
    int maxLockers = 0;
    int onceRowMaxLockers = kOnceRowMaxLockers;
    /// Price of the next level.
    std::optional<Money> cost;
    /// Live counts, written by the locker room.
    int totalCustomerUsing = 0;
    int totalSlotRemain = 0;
    int customerWaiting = 0;
    /// Highest usable level index.
    int indexMaxUpgrade = 0;

    /// Level from "lockerRoomGetLevel", its locker count and the next level's price.
    void RefreshInfo();

    static void Describe(engine::TypeBuilder<LockerRoomUIInfo>& type);
};

/// "variables/locker_room_ui_info.json".
class LockerRoomUIInfoAsset : public VClassAssetT<LockerRoomUIInfo>
{
public:
    /// The row size, the highest level of the current studio, then RefreshData.
    void OnLoad();
    void RefreshData();
};

} // namespace game

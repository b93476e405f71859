#pragma once

#include "Money.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VClassAssetT.h"

#include <optional>

namespace game
{

/// The parking lot's figures: capacity and advertising levels, their next prices (none past the table),
/// spaces, the car rate and the VIP car's interval.
struct ParkingLotUIInfo
{
    /// Capacity level.
    int lvl = 0;
    std::optional<Money> priceUpgradeParking;
    int spaces = 0;
    /// -1 past the table.
    int spacesNextLevel = 0;
    int lvlAdvertising = 0;
    std::optional<Money> priceUpgradeAdvertising;
    float carsEntryPerMin = 0.0f;
    /// Seconds between two cars; the largest float while no cars come.
    float timeSpawnOneCarByMinute = 0.0f;
    float carsEntryPerMinNextLevel = 0.0f;
    /// Written by the parking lot.
    float occupancyRate = 0.0f;
    float vipCarSpawnTime = 0.0f;
    int maxLevelCapacity = 0;
    int maxLevelAdvertising = 0;

    static void Describe(engine::TypeBuilder<ParkingLotUIInfo>& type);
};

/// "variables/parking_lot_ui_info.json".
class ParkingLotUIInfoAsset : public VClassAssetT<ParkingLotUIInfo>
{
public:
    /// Every figure from the saved levels and the parking table, then the change event.
    void RefreshParkingInfo();

    void OnLoad() { RefreshParkingInfo(); }

    /// `lvl` = level, with its spaces, next spaces, next price and the car interval.
    void RefreshParkingLevelInfo(int level);
    /// Re-reads the advertising level from "parkingLotGetLevelAdvertising" (the argument is not used),
    /// with its next price and cars per minute.
    void RefreshAdvertisingLevelInfo(int level);

    /// 60 / carsPerMinute; the largest float (no car) for a rate of 0 or less.
    static float SecondsBetweenCars(float carsPerMinute);
};

} // namespace game

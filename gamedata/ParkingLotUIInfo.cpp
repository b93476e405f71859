/*
 * Fills the parking lot's figures from two sources: the saved levels, asked for through ApiSystem
 * commands, and the parking tables, read through DesignParse. The full refresh reads both levels
 * and raises the change event at the end. The two narrower refreshes rewrite just the figures that
 * hang on one level and raise no event themselves.
 */
#include "ParkingLotUIInfo.h"

#include "DesignParse.h"
#include "UserInfo.h"
#include "framework/ApiSystem.h"

#include <limits>

namespace game
{

namespace
{

// Turns a pointer into the table into a copy the record owns; null, meaning there is no next
// price, becomes an empty optional.
std::optional<Money> Copy(const Money* price)
{
    return price ? std::optional<Money>(*price) : std::nullopt;
}

} // namespace

// The two upgrade prices are not registered, so reflection does not see them; the refresh methods
// fill them.
void ParkingLotUIInfo::Describe(engine::TypeBuilder<ParkingLotUIInfo>& type)
{
    type.Field("lvl", &ParkingLotUIInfo::lvl);
    type.Field("spaces", &ParkingLotUIInfo::spaces);
    type.Field("spacesNextLevel", &ParkingLotUIInfo::spacesNextLevel);
    type.Field("lvlAdvertising", &ParkingLotUIInfo::lvlAdvertising);
    type.Field("carsEntryPerMin", &ParkingLotUIInfo::carsEntryPerMin);
    type.Field("timeSpawnOneCarByMinute", &ParkingLotUIInfo::timeSpawnOneCarByMinute);
    type.Field("carsEntryPerMinNextLevel", &ParkingLotUIInfo::carsEntryPerMinNextLevel);
    type.Field("occupancyRate", &ParkingLotUIInfo::occupancyRate);
    type.Field("vipCarSpawnTime", &ParkingLotUIInfo::vipCarSpawnTime);
    type.Field("maxLevelCapacity", &ParkingLotUIInfo::maxLevelCapacity);
    type.Field("maxLevelAdvertising", &ParkingLotUIInfo::maxLevelAdvertising);
}

// 12 cars per minute give 5 seconds. NaN also fails the comparison and gives the largest float.
float ParkingLotUIInfoAsset::SecondsBetweenCars(float carsPerMinute)
{
    // A rate of 0 (or -1 past the table) would give infinity or a negative interval.
    return carsPerMinute > 0.0f ? 60.0f / carsPerMinute : std::numeric_limits<float>::max();
}

void ParkingLotUIInfoAsset::RefreshParkingInfo()
{
    ParkingLotUIInfo& info = *this->_value;
    info.maxLevelCapacity = DesignParse::GetLevelMaxCapacity();
    info.maxLevelAdvertising = DesignParse::GetLevelMaxAdvertising();
    // Both levels must be read before the lookups below, which use them as keys.
    info.lvl = ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel);
    info.lvlAdvertising = ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevelAdvertising);
    info.spaces = DesignParse::GetParkingLotSpaces(info.lvl);
    info.spacesNextLevel = DesignParse::GetParkingLotSpaces(info.lvl + 1);
    info.priceUpgradeParking = Copy(DesignParse::GetParkingLotPriceUpgrade(info.lvl + 1));
    info.priceUpgradeAdvertising = Copy(DesignParse::GetParkingLotAdvertisingPriceUpgrade(info.lvlAdvertising + 1));
    info.carsEntryPerMin = DesignParse::GetParkingLotCarsEntryPerMin(info.lvlAdvertising);
    info.carsEntryPerMinNextLevel = DesignParse::GetParkingLotCarsEntryPerMin(info.lvlAdvertising + 1);
    // Has to follow the carsEntryPerMin line, whose new value it converts.
    info.timeSpawnOneCarByMinute = SecondsBetweenCars(info.carsEntryPerMin);
    info.vipCarSpawnTime = DesignParse::GetParkingLotTimeVipAppear();
    FinishEditValueDirectly();
}

void ParkingLotUIInfoAsset::RefreshParkingLevelInfo(int level)
{
    ParkingLotUIInfo& info = *this->_value;
    info.lvl = level;
    info.spaces = DesignParse::GetParkingLotSpaces(level);
    info.spacesNextLevel = DesignParse::GetParkingLotSpaces(level + 1);
    info.priceUpgradeParking = Copy(DesignParse::GetParkingLotPriceUpgrade(level + 1));
    // Works from the car rate already in the record, since a capacity level does not change that
    // rate.
    info.timeSpawnOneCarByMinute = SecondsBetweenCars(info.carsEntryPerMin);
}

void ParkingLotUIInfoAsset::RefreshAdvertisingLevelInfo(int /*level*/)
{
    ParkingLotUIInfo& info = *this->_value;
    info.lvlAdvertising = ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevelAdvertising);
    info.priceUpgradeAdvertising = Copy(DesignParse::GetParkingLotAdvertisingPriceUpgrade(info.lvlAdvertising + 1));
    info.carsEntryPerMin = DesignParse::GetParkingLotCarsEntryPerMin(info.lvlAdvertising);
    info.carsEntryPerMinNextLevel = DesignParse::GetParkingLotCarsEntryPerMin(info.lvlAdvertising + 1);
}

} // namespace game

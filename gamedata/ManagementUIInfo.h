#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/VClassAssetT.h"

#include <vector>

namespace game
{

struct CheckInUIInfo;

/// The gym's running figures as the statistics screen and the top bars show them. The managers write
/// the live counts every frame; UpdateStats derives the rest.
struct ManagementUIInfo
{
    int customerBuying = 0;
    float customerCapacity = 0.0f;
    float perParkingUsage = 0.0f;
    float averageCheckoutWaitingLine = 0.0f;
    float averageCheckoutWaitingTime = 0.0f;
    int busCustomerBonus = 0;
    double studioFeeValue = 0.0;
    double actualIncomePerMin = 0.0;
    double actualCustomerRate = 0.0;
    double entranceFeeValue = 0.0;
    float numberOfClientsValue = 0.0f;
    float numberParkingSpaceValue = 0.0f;
    int studioCapacityValue = 0;
    int entranceQueuesValue = 0;
    /// Lockers in use.
    int availableLockersValue = 0;
    int numberLockerMaxValue = 0;
    float numberCheckInTotalCustomerServed = 0.0f;

    static void Describe(engine::TypeBuilder<ManagementUIInfo>& type);
};

/// One unlocked department's share of the figures.
struct ManagementDeptFigures
{
    float customerServed = 0.0f;
    double totalProductValue = 0.0;
    double eachProductPerSessionValue = 0.0;
    int lvlHireSlot = 0;
};

/// What UpdateStats reads from the facility models and the design tables.
struct ManagementInputs
{
    float carsEntryPerMin = 0.0f;
    int parkingSpaces = 0;
    int maxLockers = 0;
    int lockersInUse = 0;
    std::vector<CheckInUIInfo> counters;
    std::vector<ManagementDeptFigures> unlockedDepts;
    int busBonusMax = 0;
    float busDivisor = 0.0f;
};

/// "variables/management_ui_info.json".
class ManagementUIInfoAsset : public VClassAssetT<ManagementUIInfo>
{
public:
    void OnLoad() { UpdateStats(); }

    void UpdateInfo() { UpdateStats(); }

    /// Kept for the department models, which call it when they reset; the figures need nothing then.
    void UpdateGainPerCustomer() {}

    /// Recomputes the derived figures in place; the change event stays quiet, since it runs every frame.
    void UpdateStats();

    /// The facility models and tables as the registry holds them now (missing ones read as empty).
    static ManagementInputs GatherInputs();
    /// The derived figures from `inputs`; the managers' live counts are left as they are.
    static void Compute(ManagementUIInfo& info, const ManagementInputs& inputs);
    /// capacity / divisor in single precision, to the nearest integer (half to even), within [0, max];
    /// 0 when the quotient is not finite.
    static int BusCustomerBonus(float capacity, float divisor, int max);
};

} // namespace game

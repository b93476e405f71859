/*
 * Turns the figures of parking, lockers, check-in counters and unlocked departments into the
 * studio's income and capacity figures. UpdateStats has GatherInputs collect them into one struct
 * and passes that to Compute, which works from its arguments alone and takes the bus bonus from
 * BusCustomerBonus. Compute leaves customerBuying, perParkingUsage and the two averageCheckout
 * fields as they are.
 */
#include "ManagementUIInfo.h"

#include "CheckInUIInfo.h"
#include "DeptDetails.h"
#include "DeptUIInfo.h"
#include "DesignTables.h"
#include "DsMiscKey.h"
#include "GlobalVA.h"
#include "InfoStudioAsset.h"
#include "LockerRoomUIInfo.h"
#include "ParkingLotUIInfo.h"
#include "UserInfo.h"
#include "framework/ApiSystem.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{

// A missing amount counts as zero, so it adds nothing to a sum.
double Amount(const std::optional<Money>& money)
{
    return money ? money->numberValue() : 0.0;
}

} // namespace

void ManagementUIInfo::Describe(engine::TypeBuilder<ManagementUIInfo>& type)
{
    type.Field("customerBuying", &ManagementUIInfo::customerBuying);
    type.Field("customerCapacity", &ManagementUIInfo::customerCapacity);
    type.Field("perParkingUsage", &ManagementUIInfo::perParkingUsage);
    type.Field("averageCheckoutWaitingLine", &ManagementUIInfo::averageCheckoutWaitingLine);
    type.Field("averageCheckoutWaitingTime", &ManagementUIInfo::averageCheckoutWaitingTime);
    type.Field("busCustomerBonus", &ManagementUIInfo::busCustomerBonus);
    type.Field("studioFeeValue", &ManagementUIInfo::studioFeeValue);
    type.Field("actualIncomePerMin", &ManagementUIInfo::actualIncomePerMin);
    type.Field("actualCustomerRate", &ManagementUIInfo::actualCustomerRate);
    type.Field("entranceFeeValue", &ManagementUIInfo::entranceFeeValue);
    type.Field("numberOfClientsValue", &ManagementUIInfo::numberOfClientsValue);
    type.Field("numberParkingSpaceValue", &ManagementUIInfo::numberParkingSpaceValue);
    type.Field("studioCapacityValue", &ManagementUIInfo::studioCapacityValue);
    type.Field("entranceQueuesValue", &ManagementUIInfo::entranceQueuesValue);
    type.Field("availableLockersValue", &ManagementUIInfo::availableLockersValue);
    type.Field("numberLockerMaxValue", &ManagementUIInfo::numberLockerMaxValue);
    type.Field("numberCheckInTotalCustomerServed", &ManagementUIInfo::numberCheckInTotalCustomerServed);
}

void ManagementUIInfoAsset::UpdateStats()
{
    Compute(*this->_value, GatherInputs());
}

ManagementInputs ManagementUIInfoAsset::GatherInputs()
{
    ManagementInputs inputs;
    // The GlobalVA accessors below throw before Init, so an early call returns the default inputs
    // instead.
    if (!GlobalVA::isInited())
    {
        return inputs;
    }
    if (ParkingLotUIInfoAsset* parking = GlobalVA::parkingLotUIInfoAsset())
    {
        inputs.carsEntryPerMin = parking->Value()->carsEntryPerMin;
        inputs.parkingSpaces = parking->Value()->spaces;
    }
    if (LockerRoomUIInfo* lockers = GlobalVA::lockerRoomUIInfo())
    {
        inputs.maxLockers = lockers->maxLockers;
        inputs.lockersInUse = lockers->totalCustomerUsing;
    }
    if (ListCheckInUIInfoAsset* counters = GlobalVA::listCheckInUIInfoAsset())
    {
        inputs.counters = *counters->GetList();
    }
    if (InfoStudioAsset* studio = GlobalVA::infoStudioAsset())
    {
        for (const std::shared_ptr<DeptDetails>& dept : studio->Value)
        {
            // The null tests come first because the unlock query reads dept->id. A department
            // skipped here adds to none of the totals in Compute.
            if (!dept || !dept->deptUIInfo || !ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, dept->id))
            {
                continue;
            }
            const DeptUIInfo& info = *dept->deptUIInfo;
            inputs.unlockedDepts.push_back(
                {info.customerServed,
                 Amount(info.totalProductValue),
                 Amount(info.eachProductPerSessionValue),
                 info.lvlHireSlot});
        }
    }
    if (const DsMiscAsset* misc = GlobalVA::dsMiscAsset())
    {
        inputs.busBonusMax = misc->GetValueInt(DsMiscKey::CustomerBonusMaxInBus, 0);
        inputs.busDivisor = misc->GetValueFloat(DsMiscKey::CustomerConfigDivideValue, 0.0f);
    }
    return inputs;
}

void ManagementUIInfoAsset::Compute(ManagementUIInfo& info, const ManagementInputs& inputs)
{
    // The department loop adds to these fields and info keeps its values between calls, so without
    // the reset each update would pile onto the last one.
    info.customerCapacity = 0.0f;
    info.studioFeeValue = 0.0;
    info.studioCapacityValue = 0;

    info.numberOfClientsValue = inputs.carsEntryPerMin;
    info.numberParkingSpaceValue = static_cast<float>(inputs.parkingSpaces);
    info.numberLockerMaxValue = inputs.maxLockers;
    float served = 0.0f;
    for (const CheckInUIInfo& counter : inputs.counters)
    {
        // The sum ends at the first counter with a negative level: with levels 2, -1, 3 only the
        // first counter's customers are counted.
        if (counter.level < 0)
        {
            break;
        }
        served += counter.customer_served;
    }
    info.numberCheckInTotalCustomerServed = served;

    // A locker count against two rates: the balance is tuned on this minimum as it stands.
    info.actualCustomerRate =
        std::min({info.numberOfClientsValue, served, static_cast<float>(info.numberLockerMaxValue)});

    // Holds the sum of the departments' per-session values until the loop ends, then is multiplied
    // by the customer rate: values 5 and 7 at a rate of 3 give 36.
    info.actualIncomePerMin = 0.0;
    for (const ManagementDeptFigures& dept : inputs.unlockedDepts)
    {
        info.customerCapacity += dept.customerServed;
        info.studioFeeValue += dept.totalProductValue;
        info.actualIncomePerMin += dept.eachProductPerSessionValue;
        // The slot level counts from 0, so departments at levels 0 and 2 add 1 + 3 = 4.
        info.studioCapacityValue += dept.lvlHireSlot + 1;
    }
    info.actualIncomePerMin *= info.actualCustomerRate;

    // Has to follow the loop above, which builds up customerCapacity.
    info.busCustomerBonus = BusCustomerBonus(info.customerCapacity, inputs.busDivisor, inputs.busBonusMax);

    // Every counter charges counter 0's fee; without counters nobody pays.
    const double fee = inputs.counters.empty() ? 0.0 : Amount(inputs.counters.front().fee);
    // Uses the whole served sum, not the limited actualCustomerRate: a fee of 10 with 6 served
    // gives 60 even when the rate is 4.
    info.entranceFeeValue = fee * served;

    info.entranceQueuesValue = 0;
    for (const CheckInUIInfo& counter : inputs.counters)
    {
        // Unlike the served sum, this passes over a negative level and goes on, so with levels 2,
        // -1, 3 the first and third counters both add their customers.
        if (counter.level >= 0)
        {
            info.entranceQueuesValue += counter.totalCustomerCheckIn;
        }
    }
    // Takes the number of lockers in use, not the number still free.
    info.availableLockersValue = inputs.lockersInUse;
}

int ManagementUIInfoAsset::BusCustomerBonus(float capacity, float divisor, int max)
{
    const float quotient = capacity / divisor;
    // A divisor of 0 makes the quotient infinite or NaN. Without this test an infinite one would
    // be limited to max below and grant the full bonus.
    if (!std::isfinite(quotient))
    {
        return 0;
    }
    // The default rounding mode sends a half to the even neighbour.
    const float rounded = std::nearbyint(quotient);
    // Keeps the result between 0 and max. With a divisor of 10 and a max of 3, a capacity of 25
    // gives 2.5, rounded to 2, and 35 gives 3.5, rounded to 4 and cut to 3. A negative max gives
    // 0, because the lower bound is applied last.
    const float limited = std::max(0.0f, std::min(rounded, static_cast<float>(max)));
    return static_cast<int>(limited);
}

} // namespace game

/*
 * Copies the current figures of the income model into the dump as they stand, without computing
 * anything from them.
 */
#include "IncomeDump.h"

#include "gamedata/GlobalVA.h"
#include "gamedata/ManagementUIInfo.h"

namespace app
{

void IncomeDump::Write(nlohmann::json& dump)
{
    // The asset is asked for only once the global data is initialised. Before that, or without an
    // asset, "gym.income" is simply absent from the dump.
    const game::ManagementUIInfoAsset* model =
        game::GlobalVA::isInited() ? game::GlobalVA::managementUIInfoAsset() : nullptr;
    if (model == nullptr)
    {
        return;
    }
    const game::ManagementUIInfo& info = *model->Value();
    dump["gym"]["income"] = {
        {"actualIncomePerMin", info.actualIncomePerMin},
        {"actualCustomerRate", info.actualCustomerRate},
        {"busCustomerBonus", info.busCustomerBonus},
        {"entranceFeeValue", info.entranceFeeValue},
        {"studioFeeValue", info.studioFeeValue},
        {"customerCapacity", info.customerCapacity},
        {"studioCapacityValue", info.studioCapacityValue},
    };
}

} // namespace app

/*
 * Hands out the income figures from a hook or from the registry's asset; each of the two calls
 * checks only its own hook, so one can be replaced without the other.
 */
#include "IncomeModelLink.h"

#include "gamedata/GlobalVA.h"
#include "gamedata/ManagementUIInfo.h"

namespace game
{
namespace
{

ManagementUIInfoAsset* Model()
{
    return GlobalVA::isInited() ? GlobalVA::managementUIInfoAsset() : nullptr;
}

} // namespace

void IncomeModelLink::UpdateInfo()
{
    if (updateInfo)
    {
        updateInfo();
    }
    else if (ManagementUIInfoAsset* model = Model())
    {
        model->UpdateInfo();
    }
}

ManagementFigures IncomeModelLink::Read()
{
    if (read)
    {
        return read();
    }
    const ManagementUIInfoAsset* model = Model();
    if (!model)
    {
        return {};
    }
    // The values fill ManagementFigures by position, so their order must match its field order;
    // swapping two of the same type would still compile.
    const ManagementUIInfo& info = *model->Value();
    return {
        info.studioFeeValue,
        info.entranceFeeValue,
        info.numberOfClientsValue,
        info.studioCapacityValue,
        info.entranceQueuesValue,
        info.availableLockersValue,
        info.actualIncomePerMin};
}

} // namespace game

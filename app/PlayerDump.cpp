/*
 * Copies the player's facility levels from the game registry into the dump's `facilities` object.
 * The lists are built first and moved in at the end, so the key appears complete or, before the
 * registry and its user asset exist, not at all.
 */
#include "PlayerDump.h"

#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"

namespace app
{

void PlayerDump::Report(nlohmann::json& dump)
{
    if (!game::GlobalVA::isInited() || !game::GlobalVA::userInfoAsset())
    {
        return;
    }
    const game::DeptManagerInfo& manager = game::GlobalVA::userInfo().deptManagerInfo;
    nlohmann::json departments = nlohmann::json::array();
    for (const auto& dept : manager.arrDeptData)
    {
        // Empty slots are left out, so an index in the JSON array need not match the slot; look a
        // department up by its id.
        if (dept)
        {
            // A profit level of 0 already counts as unlocked, while -1 gives false.
            departments.push_back(
                {{"id", dept->id},
                 {"unlocked", dept->lvlProfit >= 0},
                 {"lvlProfit", dept->lvlProfit},
                 {"lvlHireSlot", dept->lvlHireSlot},
                 {"lvlProductivity", dept->lvlProductivity},
                 {"lvlResearch1", dept->lvlResearch1},
                 {"lvlResearch2", dept->lvlResearch2}});
        }
    }
    nlohmann::json desks = nlohmann::json::array();
    if (manager.arrCheckInData)
    {
        for (const game::CheckInData& desk : *manager.arrCheckInData)
        {
            desks.push_back(desk.lvl);
        }
    }
    nlohmann::json facilities = {{"departments", std::move(departments)}, {"checkIn", std::move(desks)}};
    // A locker room without data reads as level 0.
    facilities["lockerRoom"] = manager.lockerRoomData ? manager.lockerRoomData->lvl : 0;
    facilities["parking"] = {
        {"level", manager.parkingLotData ? manager.parkingLotData->level : 0},
        {"levelAdvertising", manager.parkingLotData ? manager.parkingLotData->levelAdvertising : 0}};
    dump["facilities"] = std::move(facilities);
}

} // namespace app

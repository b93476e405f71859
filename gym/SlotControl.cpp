/*
 * Hands out the parking places of the path map and counts how many are taken. Init comes first and
 * takes effect once: it looks up the driving paths, collects the places and moves their spline
 * ends onto the road. UpdateSlotUsing then sets the limits that PickRandomSlot and the drawn count
 * obey. The occupied count and the drawn count are kept apart, and changing one doesn't change the
 * other.
 */
#include "SlotControl.h"

#include "BasementSlot.h"
#include "ParkingLot.h"
#include "Slot.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "gamedata/DesignParse.h"
#include "gamedata/UserInfo.h"

#include <algorithm>

namespace game
{

namespace
{

/// Points after the fitted end that follow it along z.
constexpr int kFollowingPoints = 4;

void ShiftZ(engine::Spline& spline, int index, float deltaZ)
{
    engine::Vector3 point = spline.GetPointPosition(index);
    point.z += deltaZ;
    spline.SetPointPosition(index, point);
}

engine::Spline* SplineOf(PrefabModule* module, std::string_view id)
{
    return module ? module->GetElementT<engine::Spline>(id) : nullptr;
}

} // namespace

// Makes the way in start at the road's last visible point and the way out end at the exit's first
// visible point. Either half is skipped when one of its splines is missing or the one to be moved
// has no points.
void SlotControl::FitSplines(
    engine::Spline* inSpline, const engine::Spline* road, engine::Spline* outSpline, const engine::Spline* exit)
{
    if (inSpline != nullptr && road != nullptr && inSpline->GetPointCount() > 0)
    {
        const engine::Vector3 target = road->GetPointPosition(road->LastVisiblePoint());
        // Measured before point 0 moves, or the shift would be zero. From z 2 to a target at z 5
        // it is 3, so points 1 to 4 move 3 along z and keep their x and y.
        const float deltaZ = target.z - inSpline->GetPointPosition(0).z;
        inSpline->SetPointPosition(0, target);
        for (int i = 1; i <= kFollowingPoints && i < inSpline->GetPointCount(); ++i)
        {
            ShiftZ(*inSpline, i, deltaZ);
        }
    }
    if (outSpline != nullptr && exit != nullptr && outSpline->GetPointCount() > 0)
    {
        const int last = outSpline->GetPointCount() - 1;
        const engine::Vector3 target = exit->GetPointPosition(exit->FirstVisiblePoint());
        const float deltaZ = target.z - outSpline->GetPointPosition(last).z;
        outSpline->SetPointPosition(last, target);
        for (int i = last - 1; i >= 0 && i >= last - kFollowingPoints; --i)
        {
            ShiftZ(*outSpline, i, deltaZ);
        }
    }
}

void SlotControl::Init(ParkingLot* parkingLot)
{
    if (_inited)
    {
        return;
    }
    // Set before the module check, so a map without a module is reported once and not tried again.
    _inited = true;
    _parkingLot = parkingLot;
    pathMapModule = GetNode().GetComponent<PrefabModule>();
    PrefabModule* map = pathMapModule.Get();
    if (map == nullptr)
    {
        engine::Log::Error("SlotControl: the path map '" + GetNode().GetName() + "' has no module; no car can park");
        return;
    }
    moveOutPath = SplineOf(map, "outPath");
    moveInPath = SplineOf(map, "inPath");
    moveOutBasementPath = SplineOf(map, "outBasementPath");
    moveInVipPath = SplineOf(map, "inVipPath");
    moveOutVipPath = SplineOf(map, "outVipPath");
    lstMoveAroundPath.clear();
    if (auto* around = map->GetElementT<engine::Node>("aroundPath"))
    {
        for (const auto& child : around->GetChildren())
        {
            if (auto* spline = child->GetComponent<engine::Spline>())
            {
                lstMoveAroundPath.emplace_back(spline);
            }
        }
    }
    carPos = map->GetElementT<engine::Node>("carPos");
    // Has to follow the path lookups above, since each place is fitted to the in and out paths.
    LoadSlots();
    basementSlot = map->GetElementT<BasementSlot>("slotBasement");
    if (BasementSlot* basement = basementSlot.Get())
    {
        FitSplines(basement->startSpline.Get(), moveInPath.Get(), basement->endSpline.Get(), moveOutBasementPath.Get());
    }
}

void SlotControl::LoadSlots()
{
    lstSlot.clear();
    auto* parent = pathMapModule->GetElementT<engine::Node>("slotParent");
    if (parent == nullptr)
    {
        return;
    }
    int group = 0;
    for (const auto& child : parent->GetChildren())
    {
        std::vector<Slot*> slots = child->GetComponentsInChildren<Slot>(true);
        const int count = static_cast<int>(slots.size());
        for (int i = 0; i < count; ++i)
        {
            Slot* slot = slots[static_cast<size_t>(i)];
            FitSplines(slot->inSpline.Get(), moveInPath.Get(), slot->outSpline.Get(), moveOutPath.Get());
            slot->column = group;
            // Rows run against the child order: three places in a group get rows 2, 1 and 0.
            slot->row = count - 1 - i;
            lstSlot.emplace_back(slot);
        }
        ++group;
    }
}

void SlotControl::UpdateSlotUsing(int quantity)
{
    _nSlotUnlocked = std::clamp(quantity, 0, kMaxSlots);
    const int spaces = DesignParse::GetParkingLotSpaces(ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel));
    // Spaces beyond kMaxSlots become the bonus; fewer spaces, or the -1 of a level beyond the
    // table, give 0.
    _nSlotBonus = std::max(0, spaces - kMaxSlots);
}

Slot* SlotControl::PickRandomSlot()
{
    std::vector<Slot*> free;
    // Places open in list order, so with 5 unlocked only the first 5 are candidates, or fewer if
    // the map holds fewer.
    const size_t usable = std::min(lstSlot.size(), static_cast<size_t>(std::max(0, _nSlotUnlocked)));
    for (size_t i = 0; i < usable; ++i)
    {
        Slot* slot = lstSlot[i].Get();
        if (slot != nullptr && !slot->isUsing)
        {
            free.push_back(slot);
        }
    }
    if (free.empty())
    {
        return nullptr;
    }
    Slot* chosen = free[static_cast<size_t>(engine::Random::Get().Range(0, static_cast<int>(free.size())))];
    // Marked at the moment of choice, not on arrival, so the next call can't pick the same place.
    chosen->isUsing = true;
    ++_nSlotOccupied;
    ++_turnover.placesTaken;
    return chosen;
}

void SlotControl::ReturnSlot(Slot* slot)
{
    if (slot == nullptr)
    {
        return;
    }
    // Stops a second return of the same place from lowering the occupied count twice.
    if (!slot->isUsing)
    {
        engine::Log::Warning("Slot is not using. Can't return again ???");
        return;
    }
    slot->isUsing = false;
    _nSlotOccupied = std::max(0, _nSlotOccupied - 1);
    ++_turnover.placesGivenBack;
}

void SlotControl::ReturnBasementSlot()
{
    // Works on a count alone, with no place to check, so the floor keeps it from going negative.
    _nSlotBonusTaken = std::max(0, _nSlotBonusTaken - 1);
    ++_turnover.basementGivenBack;
}

void SlotControl::IncreaseNumberSlotsUIDraw()
{
    // Capped at the unlocked places plus the bonus: with a total of 8, a ninth call leaves it at
    // 8.
    _nSlotsUIDraw = std::min(_nSlotsUIDraw + 1, _nSlotUnlocked + _nSlotBonus);
}

void SlotControl::DecreaseNumberSlotsUIDraw()
{
    _nSlotsUIDraw = std::max(0, _nSlotsUIDraw - 1);
}

int SlotControl::GetSlotDrawUIAvailable() const
{
    // A total of 8 with 3 drawn gives 5. The floor matters when UpdateSlotUsing lowers the total
    // below the number already drawn.
    return std::max(0, _nSlotUnlocked + _nSlotBonus - _nSlotsUIDraw);
}

void SlotControl::Describe(engine::TypeBuilder<SlotControl>& /*type*/) {}

} // namespace game

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"

#include <vector>

namespace game
{

class BasementSlot;
class ParkingLot;
class PrefabModule;
class Slot;

/// The parking lot's place bookkeeping, on the root of the loaded path map: which places are usable
/// (the level's spaces, at most 24), which are taken, how many basement places the level adds and how
/// many parked cars the free-place counter counts.
///
///     control.Init(lot);                  // once: the roads, the places in opening order, the fitting
///     control.UpdateSlotUsing(spaces);    // at start and on each level change
///     Slot* slot = control.PickRandomSlot();   // null: no place
class SlotControl : public engine::Behaviour
{
public:
    /// Visible places of a path map.
    static constexpr int kMaxSlots = 24;

    engine::Ref<PrefabModule> pathMapModule;
    std::vector<engine::Ref<Slot>> lstSlot;
    engine::Ref<BasementSlot> basementSlot;
    engine::Ref<engine::Spline> moveInPath;
    engine::Ref<engine::Spline> moveOutPath;
    engine::Ref<engine::Spline> moveInVipPath;
    engine::Ref<engine::Spline> moveOutVipPath;
    engine::Ref<engine::Spline> moveOutBasementPath;
    std::vector<engine::Ref<engine::Spline>> lstMoveAroundPath;
    /// Where new cars are placed; their pool parent is its parent.
    engine::Ref<engine::Node> carPos;

    /// Finds the roads and places of the path map on this node and fits the places to the roads; once.
    void Init(ParkingLot* parkingLot);

    bool IsInited() const { return _inited; }

    /// Usable places = `quantity` clamped to 0..24; basement places = the current level's spaces beyond 24.
    void UpdateSlotUsing(int quantity);

    int GetNSlotRemain() const { return _nSlotUnlocked - _nSlotOccupied; }

    /// A random free usable place, marked in use; null when none is free (also when the path map holds
    /// fewer places than the level).
    Slot* PickRandomSlot();
    /// Gives a place back. A place not in use is logged and counts nothing, so the count never goes
    /// below zero.
    void ReturnSlot(Slot* slot);

    bool CanMoveToBasement() const { return _nSlotBonusTaken < _nSlotBonus; }

    void TakenBasementSlot()
    {
        ++_nSlotBonusTaken;
        ++_turnover.basementTaken;
    }

    void ReturnBasementSlot();

    void IncreaseNumberSlotsUIDraw();
    void DecreaseNumberSlotsUIDraw();
    /// Free places the counter shows: usable + basement − drawn, never below zero.
    int GetSlotDrawUIAvailable() const;

    int nSlotOccupied() const { return _nSlotOccupied; }

    int nSlotUnlocked() const { return _nSlotUnlocked; }

    int nSlotBonus() const { return _nSlotBonus; }

    int nSlotBonusTaken() const { return _nSlotBonusTaken; }

    int nSlotsUIDraw() const { return _nSlotsUIDraw; }

    /// Places and basement places taken and given back since the lot started, for the state dump: a
    /// place taken and never given back is lost to the lot for the rest of the run.
    struct Turnover
    {
        int placesTaken = 0;
        int placesGivenBack = 0;
        int basementTaken = 0;
        int basementGivenBack = 0;
    };

    const Turnover& GetTurnover() const { return _turnover; }

    ParkingLot* parkingLot() const { return _parkingLot.Get(); }

    static void Describe(engine::TypeBuilder<SlotControl>& type);

    /// Moves the first point of `inSpline` onto `road`'s last, shifting its next four points along z by as
    /// much; moves the last point of `outSpline` onto `exit`'s first, shifting the four before it likewise.
    static void FitSplines(
        engine::Spline* inSpline, const engine::Spline* road, engine::Spline* outSpline, const engine::Spline* exit);

private:
    void LoadSlots();

    engine::Ref<ParkingLot> _parkingLot;
    bool _inited = false;
    int _nSlotOccupied = 0;
    int _nSlotUnlocked = 0;
    int _nSlotBonus = 0;
    int _nSlotBonusTaken = 0;
    int _nSlotsUIDraw = 0;
    Turnover _turnover;
};

} // namespace game

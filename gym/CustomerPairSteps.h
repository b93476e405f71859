#pragma once

#include "CustomerTask.h"

#include <string>

namespace game
{

class DeptBase;
class SlotInterface;
struct CustomerGroup;

/// The two partners of the pair room: the master holds the service slot and runs the timer, the slave
/// joins it. Track 0 of the slot's timeline drives the master, track 1 the slave.
enum class PairRole
{
    Master = 0,
    Slave = 1,
};

/// What the pair room's tasks share. `ticketOrdinalNumber` is the slot throughout; every department call
/// names the pair room.
class CustomerPairSteps : public CustomerTaskBase
{
public:
    static constexpr float kAngrySeconds = 4.0f;

    static std::string PairDeptId() { return CustomerVisit::DeptId(CustomerVisit::kPairDept); }

protected:
    int Slot() const { return ticketOrdinalNumber.Get(); }

    static DeptBase* PairDept();
    /// The slot's group; none outside the line.
    const CustomerGroup* Group() const;
    SlotInterface* Tool() const;

    /// The role's mark on the equipment and where it waits beside it.
    engine::Vector3 MarkOf(PairRole role) const;
    engine::Quaternion RotationOf(PairRole role) const;
    engine::Vector3 WaitPlaceOf(PairRole role) const;

    bool HasRole(PairRole role) const;
    /// Stands the customer at `position` facing `rotation`.
    void PlaceAt(engine::Vector3 position, engine::Quaternion rotation) const;

    /// Keeps the customer on the role's mark.
    void HoldOnMark(PairRole role) const { PlaceAt(MarkOf(role), RotationOf(role)); }

    /// Waits on the mark until both partners are ready, then puts the gloves and helm on.
    engine::TaskStatus BeginCheck(PairRole role);
    /// Onto the mark with a burst, the customer's animator bound to the role's track.
    engine::TaskStatus Attach(PairRole role);
    /// Off the mark to the role's waiting place with a burst, walking again; `allTracks` unbinds the
    /// whole timeline, else only this customer's track.
    void Detach(PairRole role, bool allTracks);
    /// The room is trained: the safe point beside it is the next stop.
    void CleanPhase();

    /// Binds track `track` of the slot's timeline to `target` (none unbinds) and applies the bindings.
    static void BindTrack(SlotInterface& tool, int track, engine::Object* target);

private:
    /// The master waited alone for its whole budget: slot and place freed, an angry bubble, the visit over.
    void GiveUp();
    /// Unbinds a customer released while the timeline may still drive it and, for a master still holding
    /// its slot, ends the pair.
    static void ReleaseWithTimeline(CusController& cus, int slot, int deptChoose, PairRole role);
};

/// A pair room task of kind `Base` (an action or a conditional).
template <class Base>
using CustomerPairTaskT = CustomerTaskT<Base, CustomerPairSteps>;

using CustomerPairAction = CustomerPairTaskT<engine::Action>;
using CustomerPairConditional = CustomerPairTaskT<engine::Conditional>;

} // namespace game

/*
 * Carries the shared steps of two customers training together on one slot's timeline. Attach puts
 * a customer on its mark and binds its animator to the role's track, BeginCheck holds it there
 * until the pair is ready, and Detach moves it off and unbinds. Slot, group and marks are all
 * looked up through ticketOrdinalNumber, so it must stay the slot number for the whole stay.
 * Attach also registers a release handler that clears the timeline if the customer is freed before
 * detaching.
 */
#include "CustomerPairSteps.h"

#include "CusController.h"
#include "CustomerGroup.h"
#include "DeptBase.h"
#include "DeptManager.h"
#include "SlotInterface.h"
#include "VisitRecord.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "presentation/DynamicBindings.h"
#include "presentation/VFXChangeClothingCustomerControl.h"

namespace game
{

DeptBase* CustomerPairSteps::PairDept()
{
    DeptManager* depts = Depts();
    return depts ? depts->GetDept(PairDeptId()) : nullptr;
}

const CustomerGroup* CustomerPairSteps::Group() const
{
    const DeptBase* dept = PairDept();
    const int slot = Slot();
    // The slot is checked on both sides because the ticket is -1 at the start of a visit, and the
    // cast to size_t below would turn that into a huge index.
    if (dept == nullptr || slot < 0 || slot >= static_cast<int>(dept->arrIdServeCustomer.size()))
    {
        return nullptr;
    }
    return &dept->arrIdServeCustomer[static_cast<size_t>(slot)];
}

SlotInterface* CustomerPairSteps::Tool() const
{
    DeptManager* depts = Depts();
    return depts ? depts->DeptGetSlotInterface(PairDeptId(), Slot()) : nullptr;
}

engine::Vector3 CustomerPairSteps::MarkOf(PairRole role) const
{
    DeptManager* depts = Depts();
    if (depts == nullptr)
    {
        return engine::Vector3(0.0f);
    }
    return role == PairRole::Master ? depts->DeptGetPositionMasterInPair(PairDeptId(), Slot())
                                    : depts->DeptGetPositionSlaveInPair(PairDeptId(), Slot());
}

engine::Quaternion CustomerPairSteps::RotationOf(PairRole role) const
{
    DeptManager* depts = Depts();
    if (depts == nullptr)
    {
        return engine::math::Identity();
    }
    return role == PairRole::Master ? depts->DeptGetRotationMasterInPair(PairDeptId(), Slot())
                                    : depts->DeptGetRotationSlaveInPair(PairDeptId(), Slot());
}

engine::Vector3 CustomerPairSteps::WaitPlaceOf(PairRole role) const
{
    DeptManager* depts = Depts();
    if (depts == nullptr)
    {
        return engine::Vector3(0.0f);
    }
    return role == PairRole::Master ? depts->DeptGetPositionWaitMasterInPair(PairDeptId(), Slot())
                                    : depts->DeptGetPositionWaitSlaveInPair(PairDeptId(), Slot());
}

// The answer depends on customer id and slot together, so it turns false once the slot's group no
// longer names this customer in that role.
bool CustomerPairSteps::HasRole(PairRole role) const
{
    DeptManager* depts = Depts();
    if (depts == nullptr)
    {
        return false;
    }
    return role == PairRole::Master ? depts->CheckCustomerIsMasterInPair(PairDeptId(), CustomerId(), Slot())
                                    : depts->CheckCustomerIsSlaveInPair(PairDeptId(), CustomerId(), Slot());
}

// Writes the node's transform directly, with no walk and no path, so the customer appears there at
// once.
void CustomerPairSteps::PlaceAt(engine::Vector3 position, engine::Quaternion rotation) const
{
    if (CusController* cus = Cus())
    {
        cus->GetNode().SetPosition(position);
        cus->GetNode().SetRotation(rotation);
    }
}

void CustomerPairSteps::CleanPhase()
{
    // With no safe point in the scene, safePosition keeps its earlier value, while the room is
    // still marked as done below.
    if (engine::Node* safe = SafePoint(CustomerVisit::kPairDept))
    {
        safePosition = safe->GetPosition();
    }
    // The timeline task starts playback at 1, so moving on to 2 also keeps it from being started
    // again.
    trainR04 = 2;
}

engine::TaskStatus CustomerPairSteps::BeginCheck(PairRole role)
{
    CusController* cus = Cus();
    DeptManager* depts = Depts();
    if (cus == nullptr || depts == nullptr)
    {
        return engine::TaskStatus::Failure;
    }
    if (engine::NavMeshAgent* agent = cus->m_agent.Get())
    {
        // The agent is switched off because the position is now written directly by HoldOnMark on
        // each waiting update.
        agent->SetEnabled(false);
    }
    const bool ready = role == PairRole::Master ? depts->CheckCustomerMasterCanBeginTrain(PairDeptId(), CustomerId())
                                                : depts->CheckCustomerSlaveCanBeginTrain(PairDeptId(), CustomerId());
    if (ready)
    {
        cus->ShowGloveAndHelm(RoomPoseId(CustomerVisit::kPairDept));
        return engine::TaskStatus::Success;
    }
    if (!HasRole(role))
    {
        // The partner's group is gone (its master was released): nothing left to wait for.
        return engine::TaskStatus::Failure;
    }
    const CustomerGroup* group = Group();
    // The clock runs for a master with no partner; once idSlave is set, waiting for that partner
    // to get ready costs nothing. The ticker already holds time spent earlier in the visit: with a
    // budget of 60 and 45 used, the master waits alone for 15 seconds.
    if (role == PairRole::Master && group != nullptr && group->idSlave == -1)
    {
        // Waiting alone uses the budget like any wait for a room.
        ticker = ticker.Get() + DeltaTime();
        if (ticker.Get() >= timeShopping.Get())
        {
            GiveUp();
            return engine::TaskStatus::Failure;
        }
    }
    HoldOnMark(role);
    return engine::TaskStatus::Running;
}

// Ends the visit of a master nobody joined. The slot is freed, the customer is put back at the
// waiting place beside the equipment, and outOfTimeShopping stops the rest of the visit, for
// instance the walk to a safe point.
void CustomerPairSteps::GiveUp()
{
    if (DeptManager* depts = Depts())
    {
        depts->SetFreeCus(CustomerId(), deptIDChoose.Get());
    }
    PlayMood(Mood::Angry, kAngrySeconds, true);
    outOfTimeShopping = true;
    if (VisitRecord* record = Record())
    {
        ++record->overBudget;
        ++record->pairs.loneTimedOut;
    }
    PlaceAt(WaitPlaceOf(PairRole::Master), RotationOf(PairRole::Master));
    if (CusController* cus = Cus())
    {
        cus->SetAgentTypeCustomer();
    }
}

void CustomerPairSteps::BindTrack(SlotInterface& tool, int track, engine::Object* target)
{
    DynamicBindings* bindings = tool.m_dynamicBindings.Get();
    engine::PlayableDirector* director = tool.m_playableDirector.Get();
    // Guards the index into tracks below: with two tracks, 0 and 1 pass, while -1 and 2 leave all
    // bindings as they were.
    if (bindings == nullptr || director == nullptr || track < 0 || track >= static_cast<int>(director->GetTrackCount()))
    {
        return;
    }
    const std::string& key = director->tracks[static_cast<size_t>(track)].name;
    bool listed = false;
    // Entries are matched by track name, not by index, and the loop does not stop at the first
    // match, so each entry under that name gets the same target.
    for (DynamicBindings::TrackInfo& info : bindings->listTracks)
    {
        if (info.key == key)
        {
            info.componentAttach = engine::Ref<engine::Object>(target);
            listed = true;
        }
    }
    if (!listed)
    {
        // A track not listed yet gets its own entry, since SwapOwner works from this list and
        // would otherwise know nothing of the target.
        bindings->listTracks.push_back({.key = key, .componentAttach = engine::Ref<engine::Object>(target)});
    }
    bindings->SwapOwner();
    // SwapOwner binds an unattached track to its authored target; an unbind must leave nothing behind.
    if (target == nullptr)
    {
        director->SetGenericBinding(track, nullptr);
    }
}

engine::TaskStatus CustomerPairSteps::Attach(PairRole role)
{
    CusController* cus = Cus();
    if (cus == nullptr)
    {
        return engine::TaskStatus::Success;
    }
    const engine::Vector3 mark = MarkOf(role);
    if (VFXChangeClothingCustomerControl* fx = ClothingFx())
    {
        fx->ShowEffectChangeClothing(mark);
    }
    PlaceAt(mark, RotationOf(role));
    // The room's controller holds the states the timeline's clips play.
    cus->SetPlayR04Pose(RoomPoseId(CustomerVisit::kPairDept));
    if (SlotInterface* tool = Tool())
    {
        // The role's enum value doubles as the track number, Master 0 and Slave 1, so renumbering
        // PairRole would swap or lose the bindings.
        BindTrack(*tool, static_cast<int>(role), cus->m_cusAnimator.Get());
    }
    // Released before its detach (a finished pair has unbound it), the pooled model must leave the timeline.
    cus->RegisterActionToEventCusFreedom(Action(*cus, [cus, slot = Slot(), deptChoose = deptIDChoose.Get(), role] {
        // Slot and department choice were captured by value at attach time, because the visit
        // variables may hold something else by the time the customer is released.
        ReleaseWithTimeline(*cus, slot, deptChoose, role);
    }));
    return engine::TaskStatus::Success;
}

// Runs when an attached customer is freed. It first takes the customer's own animator off its
// track; if that customer is a master still holding the slot, it also stops the timeline, unbinds
// the slave and frees the slot. A released slave, or a master whose slot is already gone, ends
// after the first step.
void CustomerPairSteps::ReleaseWithTimeline(CusController& cus, int slot, int deptChoose, PairRole role)
{
    DeptManager* depts = Depts();
    SlotInterface* tool = depts ? depts->DeptGetSlotInterface(PairDeptId(), slot) : nullptr;
    if (tool == nullptr)
    {
        return;
    }
    engine::PlayableDirector* director = tool->m_playableDirector.Get();
    const int track = static_cast<int>(role);
    // The track is cleared just when it still drives this customer, so a binding made since for
    // someone else on the same slot survives.
    if (director != nullptr && director->GetGenericBinding(track) == cus.m_cusAnimator.Get())
    {
        BindTrack(*tool, track, nullptr);
    }
    if (role != PairRole::Master || !depts->CheckCustomerIsMasterInPair(PairDeptId(), cus.customerId, slot))
    {
        return;
    }
    // Without its master the pair is over: the partner finds the slot free and cleans up.
    if (director != nullptr)
    {
        director->Stop();
        director->SetEnabled(false);
    }
    // The slave's track is emptied too, so the stopped timeline keeps no hold on the partner's
    // animator.
    BindTrack(*tool, static_cast<int>(PairRole::Slave), nullptr);
    depts->HideTimeCooldownDept(PairDeptId(), cus.customerId);
    depts->SetFreeCus(cus.customerId, deptChoose);
    if (VisitRecord* record = Record())
    {
        ++record->pairs.broken;
    }
}

void CustomerPairSteps::Detach(PairRole role, bool allTracks)
{
    CusController* cus = Cus();
    if (cus == nullptr)
    {
        return;
    }
    const engine::Vector3 place = WaitPlaceOf(role);
    if (VFXChangeClothingCustomerControl* fx = ClothingFx())
    {
        fx->ShowEffectChangeClothing(place);
    }
    PlaceAt(place, RotationOf(role));
    cus->SetAgentTypeCustomer();
    SlotInterface* tool = Tool();
    engine::PlayableDirector* director = tool ? tool->m_playableDirector.Get() : nullptr;
    // A slot without a timeline has nothing to unbind, but the customer has already been moved and
    // given its walking agent back.
    if (director == nullptr)
    {
        return;
    }
    for (int track = 0; track < static_cast<int>(director->GetTrackCount()); ++track)
    {
        // A slave leaving first clears the track that holds its own animator and leaves the
        // master's alone; with allTracks both go, whoever is bound.
        if (allTracks || director->GetGenericBinding(track) == cus->m_cusAnimator.Get())
        {
            BindTrack(*tool, track, nullptr);
        }
    }
}

} // namespace game

// The gym's interface as the ring, the screens and the tutorial call it: through the bus and the public
// members of the authored game scene, started headless as the game starts.

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/PrefabModule.h"
#include "framework/VAssetLibrary.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"
#include "gamedata/AnimHash.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gamedata/ParkingLotUIInfo.h"
#include "gamedata/UserInfo.h"
#include "gym/CheckInCounter.h"
#include "gym/CheckInManager.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/DeptBase.h"
#include "gym/DeptManager.h"
#include "gym/LockerRoom.h"
#include "gym/MapManager.h"
#include "gym/NavMeshAgentMoveSimple.h"
#include "gym/NormalCar.h"
#include "gym/ParkingLot.h"
#include "gym/SlotControl.h"
#include "gym/Vexa_Controller.h"
#include "gym/VipCar.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/VFXChangeClothingCustomerControl.h"
#include "ring/BoxingRingManager.h"
#include "ring/MainCharController.h"
#include "screens/main/ViewBase.h"
#include "screens/progression/TutorialControl.h"
#include "tests/startup/StartupWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game::test
{
namespace
{

/// The game started headless up to its ready game scene, for a player past the tutorial or a new one,
/// with the UI game events recorded from then on.
class GymWorld : public StartupWorld
{
public:
    // The flag is written only after the delegated constructor has finished, so startup and its
    // first three frames run on the value in the save; `false` takes effect for code that reads
    // the flag later.
    explicit GymWorld(bool tutorialFinished = true) : GymWorld(PastTheTutorial())
    {
        GlobalVA::userInfo().checkFinishTutorial = tutorialFinished;
    }

    /// The game started on the save in `dataDir`; a save made during the tutorial restarts at its gym
    /// sequence, with the rooms and facilities listening to the tutorial.
    explicit GymWorld(std::filesystem::path dataDir) : StartupWorld(std::move(dataDir))
    {
        // A fatal assertion cannot be used in a constructor, so a failed startup is only recorded
        // here and construction goes on.
        EXPECT_TRUE(RunUntilReady());
        Frames(3);
        // Registered after the three settling frames, so the events raised while the scene comes
        // up stay out of `messages`. The listener captures `this`, which ties it to this one
        // object.
        engine::ui::UiNavigation::Get().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) { messages.push_back(message); });
    }

    // The accessors dereference without a check, so a `GymWorld` has to be alive and started
    // before the first call.
    static Vexa_Controller& root() { return *Vexa_Controller::instance(); }

    static MapManager& map() { return *root().mapManager; }

    static ParkingLot& lot() { return *root().parkingLot; }

    /// Frames until `done` holds; false when it did not within `seconds` of game time.
    bool Within(double seconds, const std::function<bool()>& done)
    {
        // Adding 0.5 before the cast rounds to the nearest frame. With a step of 0.02, for
        // example, 5 s is 250 frames, even if the division yields 249.9999, which plain truncation
        // would turn into 249.
        return RunUntil(done, static_cast<int>(seconds / kStep + 0.5));
    }

    // Kept in the order of arrival and never trimmed by the world itself. A test that wants the
    // first event of one action clears the list before that action and reads `front()`.
    std::vector<engine::ui::UiMessage> messages;
};

// Keeps one entry for each node of the path, so the size can be compared with the expected count.
// A node that is gone becomes "<gone>", which fails the callers' prefix check instead of being
// dereferenced.
std::vector<std::string> Names(const WalkPath& path)
{
    std::vector<std::string> names;
    for (const auto& node : path.path)
    {
        names.push_back(node ? node->GetName() : "<gone>");
    }
    return names;
}

// --- Map ---

TEST(GymContractTest, TheDummiesAndTheAudienceSwapAsTheRingAsks)
{
    GymWorld world;
    MapManager& map = GymWorld::map();
    ASSERT_NE(map.m_groupDummy.Get(), nullptr);
    ASSERT_NE(map.m_groupAudience.Get(), nullptr);
    // Going false, true, false exercises both directions whatever state the scene starts in. The
    // two groups must be opposite after every call, so exactly one of them is active.
    for (bool show : {false, true, false})
    {
        map.SetGroupDummyShow(show);
        EXPECT_EQ(map.m_groupDummy->IsActiveSelf(), show);
        EXPECT_EQ(map.m_groupAudience->IsActiveSelf(), !show);
    }
}

// Four modules go through the same loader: two that hold nuts, one that exists without any, and a
// null one. The last two must still give one path, only an empty one, so a reader of `arrPath[0]`
// needs no special case.
TEST(GymContractTest, AWalkPathIsTheNutsOfTheModulesFirstArrNut)
{
    GymWorld world;
    PrefabModule* mapModule = GymWorld::map().m_mapModule.Get();
    ASSERT_NE(mapModule, nullptr);
    PrefabModule* battle = mapModule->GetElementT<PrefabModule>("Battle");
    PrefabModule* boss = mapModule->GetElementT<PrefabModule>("Boss");
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(boss, nullptr);

    struct Case
    {
        const char* name;
        PrefabModule* module;
        size_t nuts;
    };

    const std::vector<Case> cases{
        {"the ring's formation", battle->GetElementT<PrefabModule>("PrepareJoinBattle"), 4},
        {"the boss's walk in", boss->GetElementT<PrefabModule>("MoveIn"), 5},
        {"a module without nuts", battle, 0},
        {"no module", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        WalkDiagramSingle diagram;
        // Three paths are put in beforehand so that the size check tells replacing from appending:
        // a loader that appended would leave four, and one that filled the first slot would leave
        // three.
        diagram.arrPath.resize(3);
        MapManager::LoadArrNut_Single(diagram, c.module);
        ASSERT_EQ(diagram.arrPath.size(), 1u) << c.name << ": one path, the old ones replaced";
        const std::vector<std::string> names = Names(diagram.arrPath[0]);
        EXPECT_EQ(names.size(), c.nuts) << c.name;
        for (size_t i = 0; i < names.size(); ++i)
        {
            // `rfind` with position 0 can match only at the start, so this is a prefix test:
            // "Nut2" gives 0, while "<gone>" gives `npos`.
            EXPECT_EQ(names[i].rfind("Nut", 0), 0u) << c.name << ": " << names[i];
        }
    }
}

// --- The ring fighters' mover ---

TEST(GymContractTest, AFighterWalksWithTheSimpleMoverAndReportsItsArrival)
{
    GymWorld world;
    auto* ring = dynamic_cast<BoxingRingManager*>(GymWorld::root().boxingRingManager.Get());
    ASSERT_NE(ring, nullptr);
    // The fighter's own tree waits, as the ring's trees do while the switch is on.
    GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(true);
    ring->SpawnMainChar();
    MainCharController* fighter = ring->m_mainCharCurrent.Get();
    ASSERT_NE(fighter, nullptr);
    NavMeshAgentMoveSimple* mover = fighter->navMeshAgentMoveSimple.Get();
    engine::NavMeshAgent* agent = fighter->m_agent.Get();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(agent, nullptr);
    engine::Node* centre = ring->m_positionMainCenter.Get();
    engine::Node* vs = ring->m_positionMainVs.Get();
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(vs, nullptr);

    // As the ring puts its boxer into the ring: on the challenge surface, snapped a frame later.
    const int area = engine::NavMesh::GetAreaFromName("PathChallenge");
    // The index has to be checked before it is used as a shift count, since shifting by a negative
    // number is undefined. An area index of 3, for example, gives the mask 8, which allows that
    // area alone.
    ASSERT_GE(area, 0);
    // The agent is off while its mask, position and type change, so it does not act on a
    // half-changed setup. The delayed snap below turns it on again.
    agent->SetEnabled(false);
    agent->areaMask = 1 << area;
    fighter->GetNode().SetPosition(centre->GetPosition());
    mover->MakeAgentOnNavMesh(false, true);
    // Set after the snap is requested but before the next frame runs, so the type is already in
    // place when the agent comes back on.
    agent->agentTypeID = engine::NavMesh::GetAgentTypeIDByName("PathChallenge");
    EXPECT_FALSE(agent->IsEnabled()) << "a delayed snap leaves the agent off for a frame";
    world.Frames(1);
    EXPECT_TRUE(agent->IsEnabled());

    const engine::Vector3 target = vs->GetPosition();
    mover->MoveToTarget(target);
    // Checked without running a frame: `MoveToTarget` itself has to clear the stopped state. If
    // that waited for an update, the wait below could end at once on the old state.
    EXPECT_FALSE(mover->CheckAgentStopMove()) << "on its way";
    ASSERT_TRUE(world.Within(20.0, [mover] { return mover->CheckAgentStopMove(); }));
    // Only x and z are compared, each within 0.3, because the mover stops near the target and the
    // height is not part of the arrival.
    const engine::Vector3 at = fighter->GetNode().GetPosition();
    EXPECT_NEAR(at.x, target.x, 0.3f);
    EXPECT_NEAR(at.z, target.z, 0.3f);
    EXPECT_TRUE(agent->IsStopped()) << "the arrival stops the agent";

    mover->MoveToTarget(target);
    // One frame runs before the check so that a walk started by the repeated target would have had
    // time to show. The new target further down needs no frame, since it clears the stopped state
    // at once.
    world.Frames(1);
    EXPECT_TRUE(mover->CheckAgentStopMove()) << "the same target again starts no walk";
    mover->MoveToTarget(centre->GetPosition());
    EXPECT_FALSE(mover->CheckAgentStopMove()) << "a new target starts one";
}

// --- Parking lot and the VIP car ---

TEST(GymContractTest, TheVipCommandsAnswerFalseWithoutACarAndActOnOne)
{
    GymWorld world;
    ParkingLot& lot = GymWorld::lot();
    ASSERT_EQ(lot.CurrentVipCar(), nullptr) << "the first VIP car waits for its spawn time";
    // With no current VIP car, each of these commands must still be answered, with `false`, so a
    // caller can tell that nothing was done without asking for the car first.
    for (const char* command :
         {ParkingLot::CMD_ParkingLot_MakeVipCarTurnToDummy,
          ParkingLot::CMD_ParkingLot_FreeVipCar,
          ParkingLot::CMD_ParkingLot_StartRespawnVipCar})
    {
        EXPECT_FALSE(ApiSystem::Execute<bool>(command)) << command;
    }

    // The command hands back the spawned car's node, not the component, so the `VipCar` is looked
    // up on it and then compared with the one the lot regards as current.
    auto* node =
        ApiSystem::Execute(ParkingLot::CMD_ParkingLot_SpawnCarBoss, ApiSystem::NO_PARAMS()).Cast<engine::Node*>();
    ASSERT_NE(node, nullptr);
    VipCar* car = node->GetComponent<VipCar>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(lot.CurrentVipCar(), car);
    ASSERT_TRUE(world.Within(30.0, [car] { return car->carStatus == CarStatus::Parked; })) << "it drives in and parks";
    // The leave timer is running once the car has parked. The stop command must end it without
    // moving the car, and the dummy command is then tried on a car that is still in its space.
    EXPECT_TRUE(car->IsLeaveTimerRunning());
    EXPECT_TRUE(ApiSystem::Execute<bool>(VipCar::CMD_VipCar_StopRoutineVipCarLeave));
    EXPECT_FALSE(car->IsLeaveTimerRunning());
    EXPECT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_MakeVipCarTurnToDummy));
    // Past the leave time, ten times faster.
    world.engine->GetTime().SetTimeScale(10.0f);
    // The frame count is in unscaled steps, hence the division by 10. A leave time of 58 s would
    // give (58 + 2) / 10 = 6 s of steps, which at ten times speed cover 60 s of game time, 2 s
    // more than the car would wait.
    world.Frames(static_cast<int>((car->timeCarLeave + 2.0f) / 10.0f / StartupWorld::kStep));
    // Put back before the next `Within`, which turns seconds into frames with the unscaled step;
    // at ten times speed its 30 s limit would cover 300 s of game time.
    world.engine->GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(car->carStatus, CarStatus::Parked) << "a dummy stays past its leave time";

    EXPECT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_FreeVipCar));
    // The free command only starts the departure, so the lot's current car becomes null some
    // frames later. From then on the commands answer `false` again, as they did before the spawn.
    EXPECT_TRUE(world.Within(30.0, [&lot] { return lot.CurrentVipCar() == nullptr; })) << "it leaves and hides";
    EXPECT_FALSE(ApiSystem::Execute<bool>(VipCar::CMD_VipCar_StopRoutineVipCarLeave)) << "the car is back in its pool";
    EXPECT_FALSE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_FreeVipCar));
}

TEST(GymContractTest, TheOccupancyIsTheShareOfTakenSpacesEveryFrame)
{
    struct Case
    {
        int free;
        int spaces;
        float rate;
    };

    // The rate is (spaces - free) / spaces in percent: 1 free of 4 leaves 3 taken, which is 75.
    // The last case has no spaces at all and must give 0 instead of dividing by zero, whatever the
    // free count says.
    for (const Case& c : std::vector<Case>{{0, 6, 100.0f}, {6, 6, 0.0f}, {3, 6, 50.0f}, {1, 4, 75.0f}, {2, 0, 0.0f}})
    {
        EXPECT_FLOAT_EQ(ParkingLot::OccupancyRate(c.free, c.spaces), c.rate) << c.free << " of " << c.spaces;
    }

    GymWorld world;
    ParkingLot& lot = GymWorld::lot();
    // The number of spaces follows from the player's parking lot level, so it is looked up in the
    // design data and not written here as a constant.
    const int spaces = DesignParse::GetParkingLotSpaces(ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel));
    ASSERT_TRUE(world.Within(60.0, [&lot, spaces] { return lot.m_slotControl->GetSlotDrawUIAvailable() < spaces; }))
        << "cars park";
    // One more frame lets the published figure catch up with the slot count that ended the wait;
    // both sides of the comparison then describe the same state.
    world.Frames(1);
    const int free = lot.m_slotControl->GetSlotDrawUIAvailable();
    EXPECT_FLOAT_EQ(GlobalVA::parkingLotUIInfoAsset()->Value()->occupancyRate, ParkingLot::OccupancyRate(free, spaces));
    // Rules out an agreement at zero: the comparison above would also hold if both sides had
    // stayed at 0.
    EXPECT_GT(GlobalVA::parkingLotUIInfoAsset()->Value()->occupancyRate, 0.0f);
}

// --- Departments ---

TEST(GymContractTest, ADepartmentTapLogsItsClickAndOpensTheUpgradeOrTheUnlockPanel)
{
    GymWorld world;
    DeptManager& depts = *GymWorld::root().deptManager;

    struct Case
    {
        const char* id;
        const char* click;
        const char* event;
    };

    // On this save STORE01 leads to the upgrade event, while STORE02 and STORE06 lead to the
    // unlock event. The click name carries the department's number in every case.
    for (const Case& c : std::vector<Case>{
             {"STORE01", "click_shop_1", "GE_StoreUpgrade"},
             {"STORE02", "click_shop_2", "GE_StoreUnlock"},
             {"STORE06", "click_shop_6", "GE_StoreUnlock"}})
    {
        DeptBase* dept = depts.GetDept(std::string(c.id));
        ASSERT_NE(dept, nullptr) << c.id;
        // Drops the events of the previous round, including the `GE_Main` sent at its end, so that
        // `front()` is the first event raised by this tap.
        world.messages.clear();
        dept->HandleShowUI();
        ASSERT_FALSE(world.messages.empty()) << c.id;
        EXPECT_EQ(world.messages.front().name, c.event) << c.id;
        EXPECT_EQ(world.messages.front().GetCustomObject<DeptBase>(), dept)
            << c.id << ": the department is the payload";
        // The analytics log is not cleared between rounds, so the tap's own click has to be the
        // last entry, whereas its UI event is the first in `messages`.
        const std::vector<std::string> analytics = world.AnalyticsEvents();
        ASSERT_FALSE(analytics.empty());
        EXPECT_EQ(analytics.back(), c.click);
        // The two frames on either side give the panel event and then `GE_Main` time to be handled
        // before the next department is tapped.
        world.Frames(2);
        engine::ui::UiNavigation::Get().SendGameEvent("GE_Main");
        world.Frames(2);
    }
}

TEST(GymContractTest, GetDeptFindsADepartmentByItsExactId)
{
    GymWorld world;
    DeptManager& depts = *GymWorld::root().deptManager;
    for (const char* id : {"STORE01", "STORE04", "STORE06"})
    {
        DeptBase* dept = depts.GetDept(std::string(id));
        ASSERT_NE(dept, nullptr) << id;
        EXPECT_EQ(dept->GetMomentData().id, id);
    }
    // Near misses of a real id: empty, other case, trailing space, and a number past STORE06. Each
    // must give null, so the lookup neither trims nor folds case, and callers have to check the
    // result.
    for (const char* id : {"", "store01", "STORE01 ", "STORE07"})
    {
        EXPECT_EQ(depts.GetDept(std::string(id)), nullptr) << "'" << id << "'";
    }
}

// --- Check-in and the locker room ---

TEST(GymContractTest, ACountersFigureIsItsArrivedCustomersNotItsLine)
{
    GymWorld world;
    // Spawning is paused before the baseline is read, so no new cars bring customers who would
    // change the figure between steps.
    GlobalVA::togglePauseSpawnCar()->SetValue(true);
    CheckInManager& desk = *GymWorld::root().checkInManager;
    ASSERT_GE(desk.OpenCount(), 1);
    CheckInCounter& counter = *desk.lstCheckIn.front();
    // The same index names the counter in the desk's calls and its row in the UI list, which is
    // why `figure`, `SubmitCusEnterDept` and the `choose` check can all use it.
    const int index = counter.deptIndexInDeptManager;
    auto figure = [index] {
        return (*GlobalVA::listCheckInUIInfoAsset()->GetList())[static_cast<size_t>(index)].totalCustomerCheckIn;
    };
    auto arrived = [&counter](int customer) {
        const auto& list = counter.arrIdCustomerEnterDept;
        return std::find(list.begin(), list.end(), customer) != list.end();
    };
    world.Frames(1);
    const int before = figure();

    struct Step
    {
        int customer;
        bool arrives;
        int more;
    };

    // Customers far above the spawner's numbers, so the gym's own never collide with them.
    for (const Step& step :
         std::vector<Step>{{900001, false, 0}, {900001, true, 1}, {900002, false, 1}, {900002, true, 2}})
    {
        // `more` counts from the baseline, not from the step before. Lining up 900001 adds 0 and
        // its arrival makes it 1; lining up 900002 leaves it at 1 and its arrival makes it 2.
        if (step.arrives)
        {
            ASSERT_TRUE(desk.SubmitCusEnterDept(step.customer, index)) << step.customer;
        }
        else
        {
            engine::Vector3 wait;
            int ticket = -1;
            int choose = -1;
            ASSERT_TRUE(desk.RegisterServeOnCheckIn(wait, step.customer, ticket, choose)) << step.customer;
            // The customer must have joined this very counter's line. Had another been chosen, the
            // unchanged figure would say nothing about whether a line is counted.
            ASSERT_EQ(choose, index) << "one open counter";
        }
        world.Frames(1);
        EXPECT_EQ(arrived(step.customer), step.arrives) << step.customer;
        EXPECT_EQ(figure(), static_cast<int>(counter.arrIdCustomerEnterDept.size()));
        EXPECT_EQ(figure(), before + step.more) << step.customer << (step.arrives ? " arrived" : " lined up");
    }
}

TEST(GymContractTest, TheLockerFiguresFollowTheTagsAndTheLineEveryFrame)
{
    GymWorld world;
    GlobalVA::togglePauseSpawnCar()->SetValue(true);
    LockerRoom& room = *GymWorld::root().lockerRoom;
    // Read afresh each time: the registry's record may be replaced.
    auto info = [] { return *GlobalVA::lockerRoomUIInfo(); };
    world.Frames(1);
    // `info` returns a copy, so `before` keeps the old figures while the live record goes on
    // changing.
    const LockerRoomUIInfo before = info();
    // The sum of free and used tags is the fixed capacity. With 10 free and 2 used it is 12; after
    // two more tags are taken, 4 are used and 8 must remain.
    const int total = before.totalSlotRemain + before.totalCustomerUsing;
    // More than two tags have to be free, or the two customers below could not both be given one.
    ASSERT_GT(before.totalSlotRemain, 2);
    for (int id : {900001, 900002})
    {
        int ticket = -1;
        int tag = -1;
        engine::Vector3 place;
        ASSERT_TRUE(room.CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, id, place));
    }
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    // The third customer goes through the line and gets no tag, so the used count rises by two,
    // not three, and the waiting count by one.
    ASSERT_TRUE(room.GetServe(wait, 900003, ticket, choose));
    world.Frames(1);
    EXPECT_EQ(info().totalCustomerUsing, before.totalCustomerUsing + 2);
    EXPECT_EQ(info().totalSlotRemain, total - info().totalCustomerUsing);
    EXPECT_EQ(info().customerWaiting, before.customerWaiting + 1);
    // Only one of the two tags comes back, so the used count drops to one above the baseline. The
    // customer in the line does not take the freed tag within that frame.
    room.CustomerSetFreeLockerTag(900001);
    world.Frames(1);
    EXPECT_EQ(info().totalCustomerUsing, before.totalCustomerUsing + 1);
    EXPECT_EQ(info().totalSlotRemain, total - info().totalCustomerUsing);
}

// --- Tutorial hooks ---

/// Stores (id, type) and raises the next-step event, as an advance to that step does: the scene's own
/// tutorial controller starts the step's action.
void EnterStep(const std::string& id, const std::string& type)
{
    // The step is stored before the event is raised, because the listeners act on the step that is
    // current when they are called. A failed assertion leaves only this helper, and the calling
    // test goes on.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ForceTutorialId, id, type));
    // The listeners run inside `Trigger`, which is why callers can check the camera, the arrow and
    // the step straight afterwards without running a frame.
    GlobalVA::eventNextStepTutorial()->Trigger();
}

// Reads the live player record at each call and joins id and type in the same form as `RowAfter`,
// so the two results can be compared directly.
std::string Step()
{
    const UserInfo& player = GlobalVA::userInfo();
    return player.currentTutorialId + "/" + player.currentTutorialType;
}

std::string RowAfter(const char* id, const char* type)
{
    const TutorialInfo* next = DesignParse::GetNextTutorialInfo(id, type);
    return next ? next->id + "/" + next->type : std::string("<none>");
}

// The camera hook of each facility, at its own step, points the camera and moves the step once; the
// controller then starts the next step, whose arrow hook points the arrow at the same element (and the
// camera stays). Both through the scene's own controller.
TEST(GymContractTest, EachTutorialActionPointsTheCameraOrTheArrowAndOnlyTheCameraMovesTheStep)
{
    GymWorld world(StartupWorld::InTheTutorial());
    Vexa_Controller& root = GymWorld::root();
    DeptBase* first = root.deptManager->GetDept(std::string("STORE01"));
    ASSERT_NE(first, nullptr);
    PrefabModule* parking = root.parkingLot->m_placePark.Get();
    ASSERT_NE(parking, nullptr);
    engine::Node* roomPoint =
        first->m_dept ? first->m_dept->GetElementT<engine::Node>("tutorialClickTrans", false) : nullptr;
    engine::Node* parkingPoint = parking->GetElementT<engine::Node>("tutorialClickTrans");
    // The locker room has its click point on the node that carries the map module's collider,
    // while the other two facilities have an element named "tutorialClickTrans".
    engine::Node* lockerPoint = nullptr;
    if (PrefabModule* map = root.mapManager->m_mapModule.Get())
    {
        if (auto* collider = map->GetElementT<engine::Component>(LockerRoom::kCollider))
        {
            lockerPoint = &collider->GetNode();
        }
    }
    // All three points must exist: the references are cleared to null before each step, so a null
    // target would make the pointer comparisons below pass without any hook having run.
    ASSERT_NE(roomPoint, nullptr);
    ASSERT_NE(parkingPoint, nullptr);
    ASSERT_NE(lockerPoint, nullptr);
    auto* control = dynamic_cast<TutorialControl*>(root.tutorialControl.Get());
    ASSERT_NE(control, nullptr) << "the game scene holds the tutorial controller";

    struct Case
    {
        const char* id;
        engine::Node* target;
    };

    for (const Case& c :
         {Case{"UPGRADE_PARKING_LOT", parkingPoint},
          Case{"UPGRADE_DEPT", roomPoint},
          Case{"UPGRADE_LOCKER_ROOM", lockerPoint}})
    {
        SCOPED_TRACE(c.id);
        // The arrow step alone: the arrow points, the camera and the step stay.
        GlobalVA::refTutorialCameraFollow()->currentRef(nullptr);
        // Both references are cleared so that a target left by the previous round cannot satisfy
        // the checks. `A2` is entered directly, which shows that the arrow step works without the
        // camera step before it.
        GlobalVA::refTutorialArrowTrans()->currentRef(nullptr);
        EnterStep(c.id, "A2");
        EXPECT_EQ(GlobalVA::refTutorialArrowTrans()->currentRef(), c.target);
        EXPECT_EQ(GlobalVA::refTutorialCameraFollow()->currentRef(), nullptr);
        EXPECT_EQ(Step(), std::string(c.id) + "/A2");
        EXPECT_TRUE(control->ArrowShown());
        ASSERT_NE(control->arrowTrans.Get(), nullptr);
        // The arrow takes x and z from its target but not the height, so a raised target still
        // gets its arrow at y = 0.
        EXPECT_FLOAT_EQ(control->arrowTrans->GetPosition().x, c.target->GetPosition().x);
        EXPECT_FLOAT_EQ(control->arrowTrans->GetPosition().y, 0.0f) << "the arrow stands on the ground";
        EXPECT_FLOAT_EQ(control->arrowTrans->GetPosition().z, c.target->GetPosition().z);

        // The camera step: the camera points and the step moves once, on to the arrow step.
        GlobalVA::refTutorialCameraFollow()->currentRef(nullptr);
        // The pass above has already set the arrow to this same target. Without clearing it again,
        // the last check would succeed even if the camera step never led on to the arrow step.
        GlobalVA::refTutorialArrowTrans()->currentRef(nullptr);
        EnterStep(c.id, "A1");
        EXPECT_EQ(GlobalVA::refTutorialCameraFollow()->currentRef(), c.target);
        // Checked against the design table first and against the literal `A2` next. A step that
        // moved twice would have left `A2` behind and fail both.
        EXPECT_EQ(Step(), RowAfter(c.id, "A1"));
        EXPECT_EQ(Step(), std::string(c.id) + "/A2");
        EXPECT_EQ(GlobalVA::refTutorialArrowTrans()->currentRef(), c.target);
    }
}

TEST(GymContractTest, TheTutorialCarStartsAtTheCarPositionAndItsParkingPausesTheTreesOnce)
{
    GymWorld world(StartupWorld::InTheTutorial());
    ParkingLot& lot = GymWorld::lot();
    // Cleared first, so that the pause awaited below can only come from the car's parking and not
    // from an earlier state.
    GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(false);
    EnterStep("INTRO", "A2");
    NormalCar* car = lot._tutorialCar.Get();
    ASSERT_NE(car, nullptr);
    engine::Node* carPos = lot.m_slotControl->carPos.Get();
    ASSERT_NE(carPos, nullptr);
    // Compared exactly and before any frame has run, since the car starts driving once the game
    // updates.
    EXPECT_EQ(car->GetNode().GetPosition(), carPos->GetPosition()) << "the tutorial car starts at carPos";
    EXPECT_EQ(GlobalVA::refTutorialCameraFollow()->currentRef(), &car->GetNode()) << "the camera follows it";
    ASSERT_TRUE(world.Within(60.0, [car] { return car->carStatus == CarStatus::Parked; }));
    ASSERT_TRUE(world.Within(5.0, [] { return GlobalVA::togglePauseBehaviorManagerUpdate()->Value(); }));
    // A further 30 frames give a second advance the chance to appear; the step must still be the
    // row right after `INTRO/A2`.
    world.Frames(30);
    EXPECT_EQ(Step(), RowAfter("INTRO", "A2")) << "one step, once";
}

// --- Express boosts ---

TEST(GymContractTest, TheExpressStartTurnsBothBoostsOnAndHoldsEveryOpenGateOpen)
{
    GymWorld world;
    CheckInManager& desk = *GymWorld::root().checkInManager;
    ASSERT_GE(desk.OpenCount(), 1);
    CheckInCounter& counter = *desk.lstCheckIn.front();
    engine::Animator* gate = counter.m_animator.Get();
    ASSERT_NE(gate, nullptr);
    // The express-line start event, as the express-all button and the offer raise it.
    VEvent* start = world.engine->GetService<VAssetLibrary>().Get<VEvent>("event_express_line_cool_down_show");
    ASSERT_NE(start, nullptr);
    start->Trigger();
    world.Frames(1);
    EXPECT_TRUE(GlobalVA::isActiveExpressLineAsset()->Value());
    EXPECT_TRUE(GlobalVA::isActiveExpressLaneAsset()->Value());
    EXPECT_TRUE(gate->GetBool(AnimHash::IsOpen));
    counter.PlayOpenAnimation();
    // The same 60 frames are used at the end of the test without the boost, where the gate does
    // close. The gate staying open here is therefore the boost's doing and not a wait that was too
    // short.
    world.Frames(60);
    EXPECT_TRUE(gate->GetBool(AnimHash::IsOpen)) << "a check-in under the express line leaves the gate open";

    // Only the line flag is cleared here, and that is enough to close a gate that no check-in has
    // touched since.
    GlobalVA::isActiveExpressLineAsset()->SetValue(false);
    world.Frames(1);
    EXPECT_FALSE(gate->GetBool(AnimHash::IsOpen)) << "the end of the boost closes the gates";
    counter.PlayOpenAnimation();
    world.Frames(60);
    EXPECT_FALSE(gate->GetBool(AnimHash::IsOpen)) << "without it a check-in closes after half a second";
}

// --- Money events and the facility cameras ---

TEST(GymContractTest, EveryMoneyChangeRaisesTheEventTheScreensListenTo)
{
    GymWorld world;
    int raised = 0;
    VEvent* money = GlobalVA::userMoneyOnChange();
    ASSERT_NE(money, nullptr);
    // The listener writes to a local by reference, so `raised` has to outlive every trigger. The
    // count is read without running a frame, because the event is raised within the command
    // itself.
    money->AddListener(Action([&raised] { ++raised; }));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, 25.0));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, -5.0));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_AddUserMoneyBonus, 10.0));
    EXPECT_EQ(raised, 3);
    // The amount is far more than the player owns. The command answers `false`, and the count must
    // stay at 3, so listeners never refresh for a change that did not happen.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, -1e12)) << "a refused change";
    EXPECT_EQ(raised, 3) << "changes nothing and raises nothing";
    // The screens hear the same event.
    int screens = 0;
    using Member = engine::Ref<engine::Component> Vexa_Controller::*;
    // Pointers to members let one loop read three references of the root, which are typed as plain
    // components and therefore need the cast to `ViewBase`.
    for (Member member :
         {&Vexa_Controller::viewMain, &Vexa_Controller::viewStoreUpgrade, &Vexa_Controller::viewStoreUnlock})
    {
        auto* screen = dynamic_cast<ViewBase*>((GymWorld::root().*member).Get());
        ASSERT_NE(screen, nullptr);
        // Compares identity: the screen must hold the very event object counted above, since
        // another event of the same kind would never be raised by the money commands.
        EXPECT_EQ(screen->userMoneyOnChange.Get(), money);
        ++screens;
    }
    EXPECT_EQ(screens, 3);
}

TEST(GymContractTest, TheFacilityCameraCommandsAnswerTrueAndSwitchNoCamera)
{
    GymWorld world;
    FocusVirtualCamera& focus = *GymWorld::root().focusVirtualCamera;
    auto states = [&focus] {
        std::vector<bool> on;
        for (const auto* camera :
             {focus.cameraFocusParkingLot.Get(),
              focus.cameraFocusCheckIn.Get(),
              focus.cameraFocusLockerRoom.Get(),
              focus.cameraFocusShop.Get()})
        {
            // A missing camera counts as off, so the list always has four entries and two
            // snapshots can be compared as a whole.
            on.push_back(camera != nullptr && camera->IsEnabled());
        }
        return on;
    };
    const std::vector<bool> before = states();
    // Each command is compared with the one snapshot taken before the loop, so a switch made by an
    // earlier command would still show later. The last name is the key the command answers to, so
    // its spelling has to stay.
    for (const char* command :
         {"focusVCameraParkingLot", "focusVCameraCheckIn", "focusVCameraLockerRoom", "forcusVCameraShop"})
    {
        EXPECT_TRUE(ApiSystem::Execute<bool>(command)) << command;
        EXPECT_EQ(states(), before) << command;
    }
}

// --- The tutorial customer ---

// The tutorial customer's visit, step by step: each action step is entered as an advance enters it; the
// customer's next wait at a station moves the step on once (to the explaining message) and holds the trees;
// the first room's training lasts 1 s and moves the step on when it ends.
TEST(GymContractTest, TheTutorialCustomerHoldsTheGymAtEachStationAndItsTrainingEndsTheStep)
{
    GymWorld world(StartupWorld::InTheTutorial());
    Vexa_Controller& root = GymWorld::root();
    auto* customers = dynamic_cast<CusManager*>(root.cusManager.Get());
    ASSERT_NE(customers, nullptr);
    // A reference to the live asset, so each `Value()` below reads the current state of the pause
    // switch.
    const BoolAsset& paused = *GlobalVA::togglePauseBehaviorManagerUpdate();

    EnterStep("INTRO", "A2");
    ASSERT_TRUE(world.Within(60.0, [customers] { return customers->tutorialCustomer() != nullptr; }));
    CusController* customer = customers->tutorialCustomer();
    EXPECT_TRUE(customer->isCustomerTutorial);
    // These frames show that the step moves on once and that the pause lasts; a customer still
    // driven by its tree could go on and advance it again.
    world.Frames(30);
    EXPECT_EQ(Step(), RowAfter("INTRO", "A2"));
    EXPECT_TRUE(paused.Value()) << "the customer stands until the tutorial moves it";
    EXPECT_EQ(customers->arrCus.size(), 1u) << "the tutorial car brings the tutorial customer alone";

    EnterStep("CHECK_IN", "A1");
    EXPECT_EQ(GlobalVA::refTutorialCameraFollow()->currentRef(), customer->thisTransform());
    EXPECT_FALSE(paused.Value());

    struct Station
    {
        const char* id;
        const char* type;
    };

    const Station stations[] = {
        {"CHECK_IN", "A1"}, // entered above
        {"CHECK_IN", "A2"},
        {"LOCKER_ROOM", "A1"},
    };
    for (const Station& station : stations)
    {
        SCOPED_TRACE(std::string(station.id) + "/" + station.type);
        // `CHECK_IN/A1` was entered before the loop, so its round skips the entry and does not run
        // the action twice. The other stations come after an explaining message and have to be
        // entered here.
        if (Step() != std::string(station.id) + "/" + station.type)
        {
            EnterStep(station.id, station.type);
            EXPECT_FALSE(paused.Value()) << "the step's own action lets the trees run";
        }
        // Worked out before the wait, because the step changes during it. The pause is then read
        // in the same frame in which the step moved on.
        const std::string next = RowAfter(station.id, station.type);
        ASSERT_TRUE(world.Within(90.0, [&] { return Step() == next; }));
        EXPECT_TRUE(paused.Value()) << "the customer waits at the station while the message explains it";
        const engine::Vector3 at = customer->GetNode().GetPosition();
        world.Frames(60);
        EXPECT_EQ(Step(), next) << "once";
        // Compared without a tolerance: with the trees paused, the customer must not move at all
        // in 60 frames.
        EXPECT_EQ(customer->GetNode().GetPosition(), at) << "held";
    }

    // The training: the change of clothes shows on the first customer, the training lasts 1 s.
    auto* effect = root.changeClothingCusFx.Get();
    ASSERT_NE(effect, nullptr);
    EnterStep("INTRO_GAMEPLAY", "A1");
    EXPECT_FALSE(paused.Value());
    ASSERT_NE(effect->m_particleSystem.Get(), nullptr);
    // The effect is placed as the step is entered, so its position can be read at once. Only x and
    // z are compared, as the effect's height may differ from the customer's.
    const engine::Vector3 burst = effect->m_particleSystem->GetNode().GetPosition();
    const engine::Vector3 firstAt = customers->arrCus.front()->GetNode().GetPosition();
    EXPECT_NEAR(burst.x, firstAt.x, 0.01f);
    EXPECT_NEAR(burst.z, firstAt.z, 0.01f);
    // The limit of 3 s leaves room around the 1 s training but fails if the tutorial's short
    // duration is not applied and the training runs longer than that.
    ASSERT_TRUE(world.Within(3.0, [] { return Step() == RowAfter("INTRO_GAMEPLAY", "A1"); }))
        << "a first-room training lasts 1 s during the tutorial";
}

} // namespace
} // namespace game::test

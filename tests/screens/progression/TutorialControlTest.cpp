/*
 * Checks which action the tutorial controller starts for a step, how it advances through the rows
 * and how it hands the game back at the end. A test builds a `TutorialWorld` from a table of rows,
 * makes a step current with `EnterStep` or starts from a stored one, and then reads the shared
 * `gTutorial`: its log, its count of advances and its finished flag. Log entries are told apart by
 * prefix, such as "event:", "cmd:", "gym:" and "ui:", and some end in "@" with the step current
 * when they were written, which shows the order of two effects.
 */
#include "TutorialWorld.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test
{
namespace
{

using Rows = std::vector<TutorialInfo>;

TutorialInfo R(const char* id, const char* type, const char* message = "")
{
    return TutorialWorld::Row(id, type, message);
}

/// A gym sequence in the authored order, shortened.
Rows GymRows()
{
    // The order carries meaning, since advancing goes to the row after the current one: INTRO/A96
    // leads to INTRO/M1, INTRO/A2 to CHECK_IN/A1, and UPGRADE_PARKING_LOT/A5 to the last row,
    // END/M2. Tests below count on these neighbours.
    return {
        R("INTRO", "A100"),
        R("INTRO", "A99"),
        R("INTRO", "A96"),
        R("INTRO", "M1", "Welcome"),
        R("INTRO", "A1"),
        R("INTRO", "A2"),
        R("CHECK_IN", "A1"),
        R("CHECK_IN", "A2"),
        R("LOCKER_ROOM", "A1"),
        R("INTRO_GAMEPLAY", "A1"),
        R("UPGRADE_DEPT", "A1"),
        R("UPGRADE_DEPT", "A2"),
        R("UPGRADE_DEPT", "A3"),
        R("UPGRADE_LOCKER_ROOM", "A1"),
        R("UPGRADE_LOCKER_ROOM", "A2"),
        R("UPGRADE_LOCKER_ROOM", "A3"),
        R("UPGRADE_PARKING_LOT", "A1"),
        R("UPGRADE_PARKING_LOT", "A2"),
        R("UPGRADE_PARKING_LOT", "A3"),
        R("UPGRADE_PARKING_LOT", "A4"),
        R("UPGRADE_PARKING_LOT", "A5"),
        R("END", "M2", "Done"),
    };
}

TEST(TutorialControlTest, CheckEnableTutorialHandsTheTapsToTheTutorialOnlyWhileItRuns)
{
    for (const bool finished : {false, true})
    {
        TutorialWorld world(GymRows());
        gTutorial.finished = finished;
        world.control->CheckEnableTutorial();
        // While the tutorial runs, its raycaster and camera are on and pan, zoom and car spawning
        // are paused; once it is finished all four flags are false.
        EXPECT_EQ(world.control->enableRaycaster, !finished);
        EXPECT_EQ(GlobalVA::togglePausePanAndZoom()->Value(), !finished);
        EXPECT_EQ(GlobalVA::togglePauseSpawnCar()->Value(), !finished);
        EXPECT_EQ(GlobalVA::toggleEnableTutorialCamera()->Value(), !finished);
        EXPECT_TRUE(TutorialWorld::Logged(finished ? "gym:gameTapsOn" : "gym:gameTapsOff"));
    }
}

// One step and the exact log it must leave; an empty log means the step starts nothing that is
// recorded.
struct DispatchCase
{
    const char* id;
    const char* type;
    /// What the step does, in order.
    std::vector<std::string> log;
};

TEST(TutorialControlTest, EachActionStepStartsItsOwnAction)
{
    const std::vector<DispatchCase> cases{
        {"INTRO", "A2", {"event:actionSpawnCarTutorial"}},
        {"CHECK_IN", "A1", {"event:actionStartCustomerMoveDept", "cmd:CMD_TutorialVirtualCamera_TutorialZoomIn"}},
        {"CHECK_IN", "A2", {}},
        {"LOCKER_ROOM", "A1", {}},
        {"INTRO_GAMEPLAY", "A1", {"gym:changeClothing"}},
        {"UPGRADE_DEPT", "A1", {"event:actionCameraFollowR01Room", "cmd:CMD_TutorialVirtualCamera_TutorialZoomOut"}},
        {"UPGRADE_DEPT", "A2", {"event:actionShowTutorialArrowR01Room"}},
        {"UPGRADE_LOCKER_ROOM", "A1", {"event:actionCameraFollowLockerRoom"}},
        {"UPGRADE_LOCKER_ROOM", "A2", {"event:actionShowTutorialArrowLockerRoom"}},
        {"UPGRADE_PARKING_LOT", "A1", {"event:actionCameraFollowParkingLot"}},
        {"UPGRADE_PARKING_LOT", "A2", {"event:actionShowTutorialArrowParkingLot"}},
        {"UPGRADE_PARKING_LOT", "A4", {"gym:parkingStep0"}},
        {"UPGRADE_PARKING_LOT", "A5", {"gym:parkingStep1"}},
        {"UPGRADE_DEPT", "A3", {}},
        {"INTRO", "M1", {}},
    };
    for (const DispatchCase& step : cases)
    {
        SCOPED_TRACE(std::string(step.id) + "/" + step.type);
        TutorialWorld world(GymRows());
        // Paused beforehand, so a step that resumes the trees shows up as a change to false.
        GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(true);
        TutorialWorld::EnterStep(step.id, step.type);
        // The whole log is compared, so an extra action or a swapped order fails too: CHECK_IN/A1
        // must raise its event before the camera command.
        EXPECT_EQ(gTutorial.log, step.log);
        // The customer steps let the trees tick again.
        const bool resumes = std::string(step.type) == "A1" && std::string(step.id) == "INTRO_GAMEPLAY";
        // CHECK_IN/A2 and LOCKER_ROOM/A1 leave an empty log, so the cleared pause is the one
        // effect this test can see of them.
        const bool checkIn = std::string(step.id) == "CHECK_IN" && std::string(step.type) == "A2";
        const bool locker = std::string(step.id) == "LOCKER_ROOM";
        EXPECT_EQ(GlobalVA::togglePauseBehaviorManagerUpdate()->Value(), !(resumes || checkIn || locker));
    }
}

TEST(TutorialControlTest, TheDispatchTableNamesEachStepOnce)
{
    std::set<std::string> seen;
    for (const TutorialControl::StepAction& step : TutorialControl::kStepActions)
    {
        // `insert` reports false for a pair already seen. Ids and types repeat on their own, so
        // the joined text, such as INTRO/A2, is the key.
        EXPECT_TRUE(seen.insert(std::string(step.id) + "/" + step.type).second) << step.id << "/" << step.type;
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST(TutorialControlTest, TheOpeningRunsSixTimesFasterForSixteenSecondsThenAdvancesBeforeTheShowCase)
{
    TutorialWorld world({R("INTRO", "A100"), R("INTRO", "A98"), R("END", "M2", "Done")}, "INTRO", "A100");
    world.control->StartTutorial();
    EXPECT_EQ(world.control->advances(), 0);
    EXPECT_TRUE(TutorialWorld::Logged("gym:cameraOff"));
    EXPECT_TRUE(TutorialWorld::Logged("cmd:disableVolumeSFX"));
    EXPECT_TRUE(GlobalVA::isActiveExpressLineAsset()->Value());
    world.Frame();
    world.Frame();
    EXPECT_FLOAT_EQ(world.TimeScale(), TutorialControl::kCinematicTimeScale);
    const double start = world.engine.GetTime().GameTime();
    while (world.TimeScale() != 1.0f && world.engine.GetTime().GameTime() - start < 30.0)
    {
        world.Frame();
    }
    EXPECT_NEAR(world.engine.GetTime().GameTime() - start, TutorialControl::kCinematicSeconds, 0.2);
    // By the frame that restores the speed the step has moved on to A98, but the battle has not
    // been forced: that waits for the show-case, within the next two frames.
    EXPECT_EQ(TutorialWorld::At(), "INTRO/A98");
    EXPECT_TRUE(TutorialWorld::Logged("gym:cameraOn"));
    EXPECT_FALSE(TutorialWorld::Logged("cmd:CMD_BoxingRingManager_ForceBattle"));
    world.Frames(2);
    // The show-case plays with the next step current; its end starts the battle.
    EXPECT_TRUE(TutorialWorld::Logged("gym:showCase@INTRO/A98"));
    EXPECT_TRUE(TutorialWorld::Logged("cmd:CMD_BoxingRingManager_ForceBattle"));
}

TEST(TutorialControlTest, TheReloadStepStoresTheNextRowBeforeItLoadsTheLoadingScene)
{
    TutorialWorld world(GymRows());
    TutorialWorld::EnterStep("INTRO", "A96");
    // The suffix proves the order: INTRO/M1 was current when the scene was loaded. With A96 still
    // stored, the start after the reload would raise the reload step again.
    EXPECT_TRUE(TutorialWorld::Logged("gym:loadScene2@INTRO/M1"));
    EXPECT_TRUE(TutorialWorld::Logged("gym:hideDialog"));
    EXPECT_TRUE(TutorialWorld::Logged("ui:GE_Portable_Loading"));
    EXPECT_FALSE(GlobalVA::isActiveExpressLineAsset()->Value());
}

TEST(TutorialControlTest, OnlyTheThreeTapStepsTakeTapsAndEachAdvancesOnce)
{
    TutorialWorld world(GymRows());
    engine::Node& room = world.Collider("STORE01", "Model");
    // The room component sits two levels above the node that is hit, so the tap handler has to
    // find it from the collider, whereas the parking module is on the hit node itself.
    room.GetParent()->GetParent()->AddComponent<FakeRoom>();
    engine::Node& otherRoom = world.Collider("STORE02", "Model");
    otherRoom.GetParent()->GetParent()->AddComponent<FakeRoom>();
    engine::Node& locker = world.Collider("LockerRoom", "Locker");
    engine::Node& parking = world.Collider("ParkingLot", "Module");
    parking.AddComponent<FakeParkingModule>();

    // Other steps ignore every tap.
    for (engine::Node* hit : {&room, &locker, &parking})
    {
        world.control->HandleHitObject(hit);
    }
    EXPECT_EQ(gTutorial.advances, 0);
    EXPECT_FALSE(TutorialWorld::Logged("gym:HandleShowUI"));

    TutorialWorld::EnterStep("UPGRADE_DEPT", "A2");
    world.control->HandleHitObject(&otherRoom);
    world.control->HandleHitObject(&locker);
    EXPECT_EQ(gTutorial.advances, 0);
    world.control->HandleHitObject(&room);
    // The first tap has moved the tutorial on to UPGRADE_DEPT/A3, which takes no taps, so the
    // second opens no further UI.
    world.control->HandleHitObject(&room);
    EXPECT_EQ(gTutorial.advances, 1);
    EXPECT_EQ(TutorialWorld::CountLogged("gym:HandleShowUI"), 1);

    TutorialWorld::EnterStep("UPGRADE_LOCKER_ROOM", "A2");
    world.control->HandleHitObject(&room);
    world.control->HandleHitObject(&locker);
    // The count runs on through the test: 1 after the room, 2 after the locker, 3 after the
    // parking lot.
    EXPECT_EQ(gTutorial.advances, 2);
    EXPECT_EQ(TutorialWorld::CountLogged("ui:GE_LockerRoomUpgrade"), 1);
    EXPECT_EQ(TutorialWorld::CountAnalytics("click_locker_room"), 1);

    TutorialWorld::EnterStep("UPGRADE_PARKING_LOT", "A2");
    world.control->SetAndShowArrow({1.0f, 0.0f, 1.0f});
    world.control->HandleHitObject(&locker);
    world.control->HandleHitObject(&parking);
    EXPECT_EQ(gTutorial.advances, 3);
    EXPECT_EQ(TutorialWorld::CountLogged("gym:InvokeTouchModelCallback"), 1);
    // The parking tap only plays the arrow's hide: its renderers stay on.
    world.Seconds(1.0);
    EXPECT_TRUE(world.control->ArrowShown());
}

TEST(TutorialControlTest, TheArrowStandsOnTheGroundAndSwitchesOffHalfASecondAfterItsHide)
{
    TutorialWorld world(GymRows());
    ApiSystem::Execute<bool>(TutorialControl::CMD_SetAndShowTutorialArrow, engine::Vector3{3.0f, 7.0f, -2.0f});
    const engine::Vector3 at = world.control->arrowTrans->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    EXPECT_TRUE(world.control->ArrowShown());

    ApiSystem::Execute<bool>(TutorialControl::CMD_HideTutorialArrow);
    world.Seconds(0.3);
    // Showing the arrow 0.3 s into a hide must cancel the pending switch-off, due at 0.5 s; the
    // check comes 0.8 s after that hide.
    world.control->ShowArrow();
    world.Seconds(0.5);
    EXPECT_TRUE(world.control->ArrowShown());
    world.control->HideArrow();
    world.Seconds(0.4);
    EXPECT_TRUE(world.control->ArrowShown());
    world.Seconds(0.2);
    EXPECT_FALSE(world.control->ArrowShown());

    // A room setting the arrow's reference moves the arrow there.
    engine::Node& target = world.engine.GetScenes().GetActiveScene().CreateNode("tutorialClickTrans");
    target.SetPosition({-4.0f, 2.0f, 5.0f});
    GlobalVA::refTutorialArrowTrans()->currentRef(&target);
    EXPECT_FLOAT_EQ(world.control->arrowTrans->GetPosition().x, -4.0f);
    EXPECT_FLOAT_EQ(world.control->arrowTrans->GetPosition().y, 0.0f);
    EXPECT_TRUE(world.control->ArrowShown());
}

TEST(TutorialControlTest, AdvancingFromTheLastRowFinishesOnceAndHandsTheGameBack)
{
    TutorialWorld world(GymRows());
    world.dialog->StartComponent();
    // This is the last row but one, so the first advance just reaches END/M2 and the tutorial is
    // not finished yet; the second finds no further row, answers false and finishes it.
    TutorialWorld::EnterStep("UPGRADE_PARKING_LOT", "A5");
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    EXPECT_EQ(TutorialWorld::At(), "END/M2");
    EXPECT_FALSE(gTutorial.finished);
    EXPECT_FALSE(ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep));
    EXPECT_TRUE(gTutorial.finished);
    EXPECT_EQ(TutorialWorld::CountAnalytics("tutorial_end"), 1);
    EXPECT_TRUE(TutorialWorld::Logged("gym:gameTapsOn"));
    EXPECT_TRUE(TutorialWorld::Logged("ui:GE_Main"));
    EXPECT_EQ(TutorialWorld::CountLogged("event:callbackCheckFinishTutorial"), 1);
    EXPECT_TRUE(TutorialWorld::Logged("cmd:CMD_CameraRenderModelControl_TurnOffRender"));
    EXPECT_FALSE(world.control->enableRaycaster);
    EXPECT_FALSE(world.dialog->GestureShown());
    // Every one of the eight requests to the gym lost its listeners.
    for (VEvent* event :
         {GlobalVA::actionSpawnCarTutorial(),
          GlobalVA::actionStartCustomerMoveDept(),
          GlobalVA::actionCameraFollowR01Room(),
          GlobalVA::actionShowTutorialArrowR01Room(),
          GlobalVA::actionCameraFollowLockerRoom(),
          GlobalVA::actionShowTutorialArrowLockerRoom(),
          GlobalVA::actionCameraFollowParkingLot(),
          GlobalVA::actionShowTutorialArrowParkingLot()})
    {
        // With no listeners left, a request raised after the end can no longer move the gym.
        EXPECT_EQ(event->ListenerCount(), 0u);
    }
}

TEST(TutorialControlTest, AStoredStepThatIsNoRowFinishesAtTheNextAdvance)
{
    // `GymRows` has no A42. The start accepts the unknown step and raises no car event for it; the
    // next advance finds no row to go on from and finishes instead of beginning again at the
    // first.
    TutorialWorld world(GymRows(), "INTRO", "A42");
    world.control->StartTutorial();
    EXPECT_TRUE(gTutorial.log.empty() || !TutorialWorld::Logged("event:actionSpawnCarTutorial"));
    EXPECT_FALSE(ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep));
    EXPECT_TRUE(gTutorial.finished);
    EXPECT_EQ(TutorialWorld::CountAnalytics("tutorial_end"), 1);
}

TEST(TutorialControlTest, LettingTheBattleFightEndsTheWholeTutorialAtEndM2)
{
    TutorialWorld world(GymRows());
    TutorialWorld::EnterStep("INTRO", "A97");
    // The step jumps to END/M2 without going through the rows between, which is why no advance is
    // counted although the tutorial is finished.
    EXPECT_EQ(TutorialWorld::At(), "END/M2");
    EXPECT_TRUE(gTutorial.finished);
    EXPECT_EQ(gTutorial.advances, 0);
    EXPECT_EQ(TutorialWorld::CountAnalytics("tutorial_end"), 1);
    EXPECT_TRUE(TutorialWorld::Logged("ui:GE_Portal_BoxingRing"));
}

TEST(TutorialControlTest, TheStartRaisesTheStoredStepOnceWithoutCountingAnAdvance)
{
    TutorialWorld world(GymRows(), "INTRO", "A2");
    world.control->StartTutorial();
    EXPECT_EQ(TutorialWorld::CountLogged("event:actionSpawnCarTutorial"), 1);
    EXPECT_EQ(world.control->advances(), 0);
    // INTRO/A2 is followed by CHECK_IN/A1, so the first real advance raises the customers' event
    // and brings the count to 1.
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    EXPECT_EQ(world.control->advances(), 1);
    EXPECT_EQ(TutorialWorld::CountLogged("event:actionStartCustomerMoveDept"), 1);
}

} // namespace
} // namespace game::test

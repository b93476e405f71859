/*
 * Plays a boxing battle through its commands and checks the manager after each stage: duel
 * information, car arrival, walk-out, formation, mob rounds, boss phase, ending and clean-up. A
 * test either sends a command with RingWorld::Run or calls the manager directly, then reads the
 * manager's fields, its phase name and the commands the world has recorded. Many start from
 * OpenBattleToWalkOut, because the boss and the mobs are in place once that phase is reached.
 * Where a result needs time, the test advances the world by frames.
 */
#include "RingWorld.h"
#include "engine/anim/Animator.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/LogCapture.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/VRefT.h"
#include "presentation/ParabolicTrajectory.h"

#include <algorithm>

namespace game::test
{
namespace
{

class BoxingRingManagerTest : public ::testing::Test
{
protected:
    RingWorld world;
    // Bound to the manager inside world, so it must stay declared after world: members are
    // initialised in declaration order.
    BoxingRingManager& ring = *world.manager;
};

TEST_F(BoxingRingManagerTest, AnOrdinaryCarParkingOpensNothing)
{
    EXPECT_FALSE(RingWorld::Run(BoxingRingManager::CMD_VipCarParked));
    world.Frame();
    EXPECT_TRUE(ring.m_lstMob.empty());
    EXPECT_FALSE(ring.m_bossCurrent);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewCoverUI_FadeIn), 0);
    EXPECT_EQ(ring.PhaseName(), "idle");
}

TEST_F(BoxingRingManagerTest, BeginningCallsTheCarAndPutsTheBoxerInTheRing)
{
    world.levels["STORE01"] = 0;
    // The boss id decides the stage: 2 here gives stage 2 below, while the round starts at 1.
    gProgress.bossId = 2;
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_ShowDualInfo));
    EXPECT_EQ(ring.PhaseName(), "duelInfo");
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowDualInfo), 1);
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BeginBattle));
    EXPECT_TRUE(ring._openBattle);
    EXPECT_FALSE(ring._startTakeEvent);
    EXPECT_EQ(ring.round, 1);
    EXPECT_EQ(ring.stage, 2);
    EXPECT_TRUE(ring.firstBattle());
    EXPECT_TRUE(ring.waitPrepareBattleScreen());
    MainCharController* main = ring.m_mainCharCurrent.Get();
    // An ASSERT, not an EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetNode().GetName(), "Main_01");
    EXPECT_EQ(main->id, 1);
    EXPECT_EQ(main->GetNode().GetPosition(), world.map->positionMain->GetPosition());
    EXPECT_FALSE(world.map->m_groupDummy->IsActiveSelf());
    EXPECT_TRUE(world.map->m_groupAudience->IsActiveSelf());
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ParkingLot_SpawnCarBoss), 1);
    // While the car drives in, the tutorial camera follows it. Clean-up has to empty this
    // reference again.
    EXPECT_EQ(GlobalVA::refTutorialCameraFollow()->Value().Get(), world.car);
    EXPECT_TRUE(GlobalVA::toggleEnableTutorialCamera()->Value());
    // The world notes each switch of the raycaster, so this demands exactly one entry, off. A
    // second switch would fail the comparison even if it also said off.
    EXPECT_EQ(world.raycasterEnabled, std::vector<bool>{false});
    EXPECT_EQ(ring.PhaseName(), "carArriving");
}

TEST_F(BoxingRingManagerTest, TheParkedCarLetsOutTheBossAndNineMobsInFourGroups)
{
    world.OpenBattleToWalkOut();
    ASSERT_EQ(ring.m_lstMob.size(), 9u);
    BossController* boss = ring.m_bossCurrent.Get();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetNode().GetName(), "Boss_01");
    EXPECT_EQ(boss->bossId, 1);
    // The whole list is compared in order, so an extra, missing or reordered command fails. The
    // cover's fade-in comes last, after the car has been turned towards the dummy.
    EXPECT_EQ(
        world.sent,
        (std::vector<std::string>{
            BoxingRingManager::CMD_ViewBoxingRing_ShowDualInfo,
            BoxingRingManager::CMD_ParkingLot_SpawnCarBoss,
            "CMD_ForcusVCameraBoxingRingOverview",
            BoxingRingManager::CMD_ParkingLot_MakeVipCarTurnToDummy,
            BoxingRingManager::CMD_ViewCoverUI_FadeIn}));
    EXPECT_EQ(ring.PhaseName(), "walkOut");
    EXPECT_FALSE(GlobalVA::toggleEnableTutorialCamera()->Value());
}

TEST_F(BoxingRingManagerTest, SpawnSetsGroupsOrdersSpeedsAndPriorities)
{
    world.OpenBattleToWalkOut();
    // Opening the battle has already spawned the first round, so those mobs are cleared before
    // round 3 is set and spawned by hand.
    ring.CleanLastRoundStage();
    ring.round = 3;
    ring.SpawnMob();
    ASSERT_EQ(ring.m_lstMob.size(), 9u);
    // Each pair is group and order, following index % 4 and index / 4. Mob 5 is second in group 1
    // and mob 8 is third in group 0, so group 0 holds three mobs and the others two.
    const std::vector<std::pair<int, int>> groups{
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}};
    // Stage 1, round 3: four of time 3, four of 3.5, one of 4.
    const std::vector<float> speeds{3.8f, 3.8f, 3.8f, 3.8f, 3.3f, 3.3f, 3.3f, 3.3f, 2.8f};
    for (size_t i = 0; i < ring.m_lstMob.size(); ++i)
    {
        MobController& mob = *ring.m_lstMob[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(std::make_pair(mob.groupIndex, mob.orderIndex), groups[i]);
        EXPECT_EQ(mob.mobInfo->number, static_cast<int>(i));
        EXPECT_EQ(mob.mobId, 1);
        // A longer time to reach means a slower agent. In these three cases time and speed add up
        // to 6.8: 3 with 3.8, 3.5 with 3.3, and 4 with 2.8.
        EXPECT_NEAR(mob.m_agent->speed, speeds[i], 1e-6f);
        // The priority is the spawn index, so no two mobs of the wave share one.
        EXPECT_EQ(mob.m_agent->avoidancePriority, static_cast<int>(i));
        // The wait differs from mob to mob, so the test pins its range and not a value.
        EXPECT_GE(mob.m_timeWaitStartEnterBoxing, 0.0f);
        EXPECT_LE(mob.m_timeWaitStartEnterBoxing, 1.0f);
        EXPECT_EQ(mob.GetNode().GetPosition(), world.map->diagramBossWalkInMall.arrPath[0].path[0]->GetPosition());
    }
    // The first counter holds how many mobs are in the ring, the second the number of the last one
    // that entered. It starts at -1 so that number 0 is next.
    EXPECT_EQ(ring.currentMobSpawn, 0);
    EXPECT_EQ(ring.currentIndexSpawn, -1);
}

// A mob may enter when its number is one above currentIndexSpawn and fewer than four mobs are in
// the ring. Both conditions must hold.
TEST_F(BoxingRingManagerTest, MobsEnterInSpawnOrderFourAtMost)
{
    world.OpenBattleToWalkOut();
    auto info = [](int number) {
        MobInfo record;
        record.number = number;
        return record;
    };
    EXPECT_TRUE(ring.CheckMobLimitInRing(info(0)));
    EXPECT_FALSE(ring.CheckMobLimitInRing(info(1)));
    // Advances both counters by hand, as a mob's own entry check does when it succeeds.
    for (int number = 0; number < 4; ++number)
    {
        ASSERT_TRUE(ring.CheckMobLimitInRing(info(number)));
        ++ring.currentIndexSpawn;
        ++ring.currentMobSpawn;
    }
    // The last entrant is now 3 and the count is 4, so number 4 has its turn but finds no room.
    EXPECT_FALSE(ring.CheckMobLimitInRing(info(4)));
    // Frees one place without moving the turn: the count drops to 3 and the last entrant stays 3.
    // Number 4 may enter, and 5 still waits behind it.
    ring.SubtractMobLimitInRing();
    EXPECT_TRUE(ring.CheckMobLimitInRing(info(4)));
    EXPECT_FALSE(ring.CheckMobLimitInRing(info(5)));
    // The count must stop at zero. A negative value would let more than four mobs in later.
    ring.currentMobSpawn = 0;
    ring.SubtractMobLimitInRing();
    EXPECT_EQ(ring.currentMobSpawn, 0);
}

TEST_F(BoxingRingManagerTest, TheBlackCoverPutsEveryoneIntoFormation)
{
    world.OpenBattleToWalkOut();
    ring.StopMoveAllMob();
    world.Frame();
    EXPECT_TRUE(ring.allMobReadyFormation());
    EXPECT_FALSE(ring.waitPrepareBattleScreen());
    EXPECT_EQ(world.Count("focusVCameraFree"), 1);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewCoverUI_FadeOut), 1);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowTopBar), 1);
    for (const engine::Ref<MobController>& mob : ring.m_lstMob)
    {
        EXPECT_TRUE(mob->readyForGoToRing);
        // The tiny radius and the missing avoidance keep agents in neighbouring slots from pushing
        // each other out of place.
        EXPECT_FLOAT_EQ(mob->m_agent->radius, 0.05f);
        EXPECT_EQ(mob->m_agent->obstacleAvoidanceType, engine::ObstacleAvoidanceType::NoObstacleAvoidance);
        // The group picks the point on the path and the order picks the node inside that point's
        // "group" list. Mob 5, with group 1 and order 1, belongs on the second node of the second
        // point.
        engine::Node* slot = world.map->diagramMobWalkInPrepareBattle.arrPath[0]
                                 .path[static_cast<size_t>(mob->groupIndex)]
                                 ->GetComponent<PrefabModule>()
                                 ->GetElementsT<engine::Node>("group")
                                 ->at(static_cast<size_t>(mob->orderIndex));
        const engine::Vector3 at = mob->GetNode().GetPosition();
        // Compares x and z only, so a difference in height between the slot and the agent does not
        // count.
        EXPECT_NEAR(at.x, slot->GetPosition().x, 0.05f);
        EXPECT_NEAR(at.z, slot->GetPosition().z, 0.05f);
    }
    const engine::Vector3 main = ring.m_mainCharCurrent->GetNode().GetPosition();
    EXPECT_NEAR(main.x, ring.m_positionMainCenter->GetPosition().x, 0.05f);
    EXPECT_NEAR(main.z, ring.m_positionMainCenter->GetPosition().z, 0.05f);
    // On the ring's floor, not under it.
    EXPECT_GT(main.y, 0.4f);
    EXPECT_EQ(ring.m_mainCharCurrent->m_agent->agentTypeID, engine::NavMesh::GetAgentTypeIDByName("PathChallenge"));
    EXPECT_EQ(ring.PhaseName(), "mobRound");
}

TEST_F(BoxingRingManagerTest, FormationWithoutMobsDoesNothing)
{
    // No battle was opened, so the mob list is empty. The call must not report a ready formation
    // or lift the cover.
    ring.StopMoveAllMob();
    EXPECT_FALSE(ring.allMobReadyFormation());
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewCoverUI_FadeOut), 0);
}

TEST_F(BoxingRingManagerTest, ARoundChangeRefillsStaminaOnlyAndTheFourthLeadsToTheBoss)
{
    world.OpenBattleToWalkOut();
    ring.StopMoveAllMob();
    for (int round = 1; round <= 4; ++round)
    {
        SCOPED_TRACE(round);
        // Both values are lowered before each round ends, so a refill shows. Stamina must return
        // to 1 while health stays at 40, which means damage carries over from round to round.
        world.record().normalizeStaminaMain = 0.2f;
        world.record().currentHPMain = 40.0f;
        world.ClearRound();
        EXPECT_FLOAT_EQ(world.record().normalizeStaminaMain, 1.0f);
        EXPECT_FLOAT_EQ(world.record().currentHPMain, 40.0f);
        EXPECT_EQ(ring.round, round + 1);
        EXPECT_FALSE(ring.firstBattle());
        // Clearing rounds 1 to 3 brings in the next nine mobs. Clearing the fourth moves the
        // counter to 5, leaves the list empty and ends the mob phase.
        EXPECT_EQ(ring.m_lstMob.size(), round <= 3 ? 9u : 0u);
        EXPECT_EQ(ring.endPhaseMob, round == 4);
    }
    EXPECT_EQ(world.screen->bar->State(), 4);
    EXPECT_TRUE(ring.m_bossCurrent);
    // The opening formation accounts for one of these, so clearing four rounds adds three: the
    // step to the boss does not show the bar again.
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowTopBar), 4);
    EXPECT_EQ(ring.PhaseName(), "bossPhase");
}

TEST_F(BoxingRingManagerTest, PauseRecordsAndUnpauseRestoresEvenFromShortRecords)
{
    world.OpenBattleToWalkOut();
    MobController& first = *ring.m_lstMob[0];
    // One component is on and the other off before the pause. An unpause that simply enabled
    // everything would fail on the trajectory below.
    first.m_agent->SetEnabled(true);
    first.m_parabolicTrajectory->SetEnabled(false);
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BattleBehaviorPause));
    // Four entries for each of the nine mobs make 36. The main character has three entries and the
    // boss four, each in a list of its own.
    EXPECT_EQ(ring._battleBehavior_lstMobLastState.size(), 36u);
    EXPECT_EQ(ring._battleBehavior_mainLastBehavior.size(), 3u);
    EXPECT_EQ(ring._battleBehavior_bossLastBehavior.size(), 4u);
    EXPECT_FALSE(first.m_animator->IsEnabled());
    EXPECT_FALSE(first.m_behavior->IsEnabled());
    EXPECT_FALSE(ring.m_bossCurrent->m_animator->IsEnabled());
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BattleBehaviorUnpause));
    EXPECT_TRUE(first.m_animator->IsEnabled());
    EXPECT_TRUE(first.m_behavior->IsEnabled());
    EXPECT_TRUE(first.m_agent->IsEnabled());
    EXPECT_FALSE(first.m_parabolicTrajectory->IsEnabled());
    EXPECT_TRUE(ring.m_mainCharCurrent->m_animator->IsEnabled());

    // Records cut short: the restore stops quietly at the first entry it lacks.
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BattleBehaviorPause));
    // Five entries cover the first mob's four and the second mob's animator. The second mob's
    // behavior is the first without a record, so it stays off, and so does the main character,
    // whose turn never comes.
    ring._battleBehavior_lstMobLastState.resize(5);
    engine::LogCapture log;
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BattleBehaviorUnpause));
    EXPECT_TRUE(first.m_animator->IsEnabled());
    EXPECT_TRUE(ring.m_lstMob[1]->m_animator->IsEnabled());
    EXPECT_FALSE(ring.m_lstMob[1]->m_behavior->IsEnabled());
    EXPECT_FALSE(ring.m_mainCharCurrent->m_animator->IsEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BoxingRingManagerTest, CommandsWithoutABattleAnswerFalse)
{
    for (const char* command :
         {BoxingRingManager::CMD_StartDual,
          BoxingRingManager::CMD_BattleBehaviorPause,
          BoxingRingManager::CMD_BattleBehaviorUnpause,
          BoxingRingManager::CMD_BattleBehaviorForceLeave})
    {
        EXPECT_FALSE(RingWorld::Run(command)) << command;
    }
    // This command takes a gesture record as its argument, so it is sent through ApiSystem
    // directly.
    EXPECT_FALSE(ApiSystem::Execute<bool>(BoxingRingManager::CMD_HandleActionTap, engine::GestureRecord{}));
    // A refused forced leave must not be counted as an ending.
    EXPECT_EQ(ring.endings(), 0);
}

TEST_F(BoxingRingManagerTest, ForcedLeaveIsOneLoss)
{
    world.OpenBattleToWalkOut();
    // Nothing was paused before this. During a battle the unpause still answers true with empty
    // records, and the leave after it must work as usual.
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BattleBehaviorUnpause));
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BattleBehaviorForceLeave));
    EXPECT_EQ(ring.endings(), 1);
    EXPECT_FALSE(ring.lastBattleWon());
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowLose), 1);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowEffectKO), 0);
    EXPECT_FLOAT_EQ(world.record().currentHPMain, 0.0f);
    EXPECT_FLOAT_EQ(world.record().normalizeHpMain, 0.0f);
    // The ending switches off the behavior trees of the main character and of the mobs, so no
    // fighter goes on acting behind the result screen.
    EXPECT_FALSE(ring.m_mainCharCurrent->m_behavior->IsEnabled());
    for (const engine::Ref<MobController>& mob : ring.m_lstMob)
    {
        EXPECT_FALSE(mob->m_behavior->IsEnabled());
    }
    EXPECT_EQ(ring.PhaseName(), "ended");
}

TEST_F(BoxingRingManagerTest, ASecondKnockOutEndsNothingMore)
{
    world.OpenBattleToWalkOut();
    // The first hit alone empties the boxer's health and ends the battle. The two that follow must
    // not count a second ending, and the one on the boss must not turn the loss into a win.
    ring.SetMainCharGetHitFromJab(1000.0f);
    ring.SetMainCharGetHitFromHook(1000.0f);
    ring.SetBossGetHitFromJab(1000.0f);
    EXPECT_EQ(ring.endings(), 1);
    EXPECT_FALSE(ring.lastBattleWon());
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowLose), 1);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowEffectKO), 0);
}

TEST_F(BoxingRingManagerTest, CleanUpRemovesTheFightersAndKeepsStageAndRound)
{
    gProgress.bossId = 3;
    world.OpenBattleToWalkOut();
    ring.StopMoveAllMob();
    world.ClearRound();
    // Both ring cameras are switched on first, so clean-up runs from the middle of a battle and
    // not from a tidy state.
    ring.TurnOnCameraCenter();
    ring.TurnOnCameraMobBattle();
    ring.CleanBattle();
    world.Frame();
    EXPECT_FALSE(ring.m_mainCharCurrent);
    EXPECT_FALSE(ring.m_bossCurrent);
    EXPECT_TRUE(ring.m_lstMob.empty());
    EXPECT_FALSE(ring._openBattle);
    EXPECT_FALSE(ring._startTakeEvent);
    EXPECT_EQ(ring.stage, 3);
    // ClearRound moved the round from 1 to 2, and clean-up leaves it there.
    EXPECT_EQ(ring.round, 2);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ParkingLot_FreeVipCar), 1);
    // Only the last switch matters here: taps were turned off when the battle began and must end
    // up on.
    EXPECT_EQ(world.raycasterEnabled.back(), true);
    EXPECT_EQ(world.Count("CMD_TutorialVirtualCamera_SetSizeCameraFollow"), 1);
    EXPECT_FALSE(GlobalVA::refTutorialCameraFollow()->Value());
    EXPECT_TRUE(world.map->m_groupDummy->IsActiveSelf());

    EXPECT_EQ(ring.PhaseName(), "idle");
}

TEST_F(BoxingRingManagerTest, AMissingBossRowOpensNoBattle)
{
    gProgress.bossId = 9;
    // Created before the command, because it can only hold messages logged during its lifetime.
    engine::LogCapture log;
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_ShowDualInfo));
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowStayTune), 1);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowDualInfo), 0);
    EXPECT_TRUE(log.ContainsText("ds_boss_hp_and_power has no row for boss id 9"));
    // The answer is not checked. What counts is that no battle opens, no boxer appears and no car
    // is sent.
    RingWorld::Run(BoxingRingManager::CMD_BeginBattle);
    EXPECT_FALSE(ring._openBattle);
    EXPECT_FALSE(ring.m_mainCharCurrent);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ParkingLot_SpawnCarBoss), 0);
}

TEST_F(BoxingRingManagerTest, ABattleIsRefusedUntilTheBattleLayoutIsLoaded)
{
    // A manager whose start has not run yet: its battle layout is not loaded.
    engine::Node& node = world.root->GetNode().CreateChild("LateManager");
    auto& late = node.AddComponent<BoxingRingManager>();
    late.charFightController = ring.charFightController;
    // The root's pointer and the command registration both have to move to the new manager;
    // otherwise the commands below would reach the one that has already started.
    world.root->boxingRingManager = &late;
    late.RegisterApi();
    world.levels["STORE01"] = 0;
    engine::LogCapture log;
    // The duel information needs no layout, so this succeeds. Beginning and forcing a battle are
    // both refused, and before any side effect: no car, no boxer, no change to taps.
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_ShowDualInfo));
    EXPECT_FALSE(RingWorld::Run(BoxingRingManager::CMD_BeginBattle));
    EXPECT_FALSE(RingWorld::Run(BoxingRingManager::CMD_ForceBattle));
    EXPECT_TRUE(log.ContainsText("a battle cannot begin before the battle layout is loaded"));
    EXPECT_FALSE(late._openBattle);
    EXPECT_FALSE(late.m_mainCharCurrent);
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ParkingLot_SpawnCarBoss), 0);
    EXPECT_TRUE(world.raycasterEnabled.empty()) << "taps stay on";

    // Starting the component loads the layout, after which the same two commands succeed. The car
    // count below is 1 because the refused attempts sent none.
    late.StartComponent();
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_ShowDualInfo));
    EXPECT_TRUE(RingWorld::Run(BoxingRingManager::CMD_BeginBattle));
    EXPECT_EQ(late.PhaseName(), "carArriving");
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ParkingLot_SpawnCarBoss), 1);
}

TEST_F(BoxingRingManagerTest, TheSecondStudioSendsItsOwnBoss)
{
    world.studio2 = true;
    gProgress.bossId = 4;
    world.OpenBattleToWalkOut();
    ASSERT_TRUE(ring.m_bossCurrent);
    // The name ends in the boss id, 4 becoming 04.
    EXPECT_EQ(ring.m_bossCurrent->GetNode().GetName(), "Boss_02_04");
}

TEST_F(BoxingRingManagerTest, TheDuelCameraSwitchesTheWorldCameraMaskAfterItsDelay)
{
    // Without a world camera nothing changes and nothing fails.
    ring.TurnOnCameraCenter();
    // Half a second at 60 frames per second, well past the switch delay, so the delayed step runs
    // while there is no camera to change.
    world.Frames(30);
    engine::Node& cameraNode = world.engine.GetScenes().GetActiveScene().CreateNode("World");
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    // The manager finds the world camera through this library entry, so a camera in the scene is
    // not enough.
    world.library.Get<VRef_EngineObject>("ref_game_camera")->SetValue(engine::Ref<engine::Object>(&camera));
    // The two masks share no bit: 0x1ff covers layers 0 to 8 and 0x600 layers 9 and 10. Replacing
    // the mask can therefore be told from adding to it.
    ring.layerMaskOriginal = 0x1ff;
    ring.layerMaskBoxingRing = 0x600;
    camera.cullingMask = 0x1ff;
    ring.TurnOnCameraCenter();
    // The virtual camera is optional. If there is one, it must be enabled at once, without waiting
    // for the mask.
    EXPECT_TRUE(ring.virtualCameraDuel.Get() == nullptr || ring.virtualCameraDuel->IsEnabled());
    world.Frames(12); // 0.2 s: still waiting
    EXPECT_EQ(camera.cullingMask, 0x1ff);
    world.Frames(6); // past 0.25 s: the tween has started
    EXPECT_EQ(camera.cullingMask, 0x600);
    ring.TurnOffCameraCenter();
    world.Frames(6); // 0.1 s of 0.15 s
    EXPECT_EQ(camera.cullingMask, 0x600);
    // Twelve frames since switching off make 0.2 s, past the 0.15 s delay, so the original mask is
    // back.
    world.Frames(6);
    EXPECT_EQ(camera.cullingMask, 0x1ff);
}

} // namespace
} // namespace game::test

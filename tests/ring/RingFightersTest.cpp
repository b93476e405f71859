/*
 * Tests the fighters piece by piece inside a battle already opened to the walk-out: hits,
 * animation triggers, gestures and the behavior tasks of mobs, boss and main character. The
 * fixture puts the wanted tasks into a small tree on a fighter, and the test then calls OnStart,
 * OnUpdate and OnEnd itself in the order it needs. Punches land by firing animation events by
 * name. Results are read from the world's battle record, the mob's own record and the manager's
 * counters.
 */
#include "RingWorld.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "gym/GymTreeTypes.h"
#include "presentation/AnimEvents.h"
#include "presentation/ParabolicTrajectory.h"
#include "presentation/RagdollController.h"
#include "ring/BossTasks.h"
#include "ring/FighterTask.h"
#include "ring/IGesturePrompts.h"
#include "ring/MainCharTasks.h"
#include "ring/MobTasks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace game::test
{
namespace
{

/// The tutorial dialog's prompts, recorded.
class FakePrompts : public engine::Behaviour, public RootDriven, public IGesturePrompts
{
public:
    std::vector<std::string> done;

    void ShowTutorialTap(bool value) override { Record("tap", value); }

    void ShowTutorialSwipeLeft(bool value) override { Record("swipeLeft", value); }

    void ShowTutorialSwipeRight(bool value) override { Record("swipeRight", value); }

    void ShowTutorialSwipeUp(bool value) override { Record("swipeUp", value); }

private:
    void Record(const char* what, bool value)
    {
        // Calls with false leave no trace, so the list holds just the prompts set to true, in the
        // order they came.
        if (value)
        {
            done.push_back(what);
        }
    }
};

class RingFightersTest : public ::testing::Test
{
protected:
    // The members are declared at the end of the class but are initialised before this body runs,
    // so world and ring can be used here. The two pointers are valid only after the battle has
    // been opened.
    RingFightersTest()
    {
        world.OpenBattleToWalkOut();
        main = ring.m_mainCharCurrent.Get();
        boss = ring.m_bossCurrent.Get();
    }

    /// The tasks `types` as the fighter's whole tree (a sequence of them, never ticked), to run by hand;
    /// their shared fields are bound to nothing.
    engine::ParentTask& Tasks(FighterController& fighter, std::vector<std::string> types)
    {
        // A long wait first: the first tick builds the tree and leaves the tasks under test unstarted.
        nlohmann::json children = nlohmann::json::array({{{"type", "Wait"}, {"waitTime", 1000.0}}});
        // The tasks follow the wait in the order given, so the first requested one is child 1.
        for (const std::string& type : types)
        {
            children.push_back({{"type", type}});
        }
        std::string error;
        auto graph = world.engine.GetService<engine::BehaviorManager>().ParseGraph(
            {{"root", {{"type", "Sequence"}, {"children", children}}}}, "test", &error);
        EXPECT_NE(graph, nullptr) << error;
        fighter.m_behavior->SetGraph(graph);
        // Each call passes a higher tick number, since a test may build several trees.
        fighter.m_behavior->Tick(++_tick);
        return dynamic_cast<engine::ParentTask&>(*fighter.m_behavior->GetRootTask());
    }

    int64_t _tick = 0;

    template <class T>
    T& Task(FighterController& fighter, const char* type)
    {
        // Child 0 is the long wait. The cast throws if the task has another type. A second call on
        // the same fighter replaces its tree, so tasks that must exist together have to come from
        // one call of Tasks.
        return dynamic_cast<T&>(Tasks(fighter, {type}).GetChild(1));
    }

    RingWorld world;
    BoxingRingManager& ring = *world.manager;
    MainCharController* main = nullptr;
    BossController* boss = nullptr;
};

TEST_F(RingFightersTest, TheWaitingTriggerAppliesTheFightLookAndRootMotionOnlyOffForWalking)
{
    for (const char* name : {"WalkTrigger", "JabTrigger"})
    {
        main->SetDirtyUpdateAnimation(engine::Animator::StringToHash(name));
        // The scale is reset for each trigger, so the 1.2 below proves that the fight look was
        // applied this time and not left over.
        main->m_customTransform->SetLocalScale(engine::Vector3(1.0f));
        ring.UpdateControl();
        SCOPED_TRACE(name);
        EXPECT_FALSE(main->_isDirtyChangeAnimation);
        EXPECT_EQ(main->m_customTransform->GetLocalScale(), engine::Vector3(1.2f));
        EXPECT_EQ(main->m_animator->applyRootMotion, std::string(name) != "WalkTrigger");
        EXPECT_EQ(main->m_animator->GetController(), ring.charFightController.Get());
    }
}

TEST_F(RingFightersTest, BearingsAreThreeDimensionalAndAZeroOffsetFacesPlusX)
{
    const engine::Vector3 centre(1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(RingBearing(centre, centre), 0.0f);
    // An offset this short must also give a plain 0. A NaN from dividing by a vanishing length
    // would fail the comparison.
    EXPECT_NEAR(RingBearing(centre, centre + engine::Vector3(0.000005f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(RingBearing(centre, centre + engine::Vector3(0.0f, 0.0f, 2.0f)), 90.0f, 1e-3f);
    // Behind (-z): the angle to +z exceeds 90, so the bearing is mirrored.
    EXPECT_NEAR(RingBearing(centre, centre + engine::Vector3(0.0f, 0.0f, -2.0f)), 270.0f, 1e-3f);
    // Height counts: the mob stands 0.5 above the lowered centre.
    EXPECT_NEAR(RingBearing(centre, centre + engine::Vector3(1.0f, 1.0f, 0.0f)), 45.0f, 1e-3f);
    // The way back from bearing to point: 90 degrees is +z, so a radius of 5.23 from z = 1 ends at
    // 6.23 and x stays at 1.
    const engine::Vector3 jumpOff = RingPoint(centre, 90.0f, 5.23f);
    EXPECT_NEAR(jumpOff.z, 6.23f, 1e-5f);
    EXPECT_NEAR(jumpOff.x, 1.0f, 1e-5f);
}

TEST_F(RingFightersTest, TheJumpTableDoublesTheArcForSlotsOneAndThree)
{
    const std::array<float, 6> flights{1.15f, 1.0f, 0.85f, 0.9166667f, 0.6166667f, 0.8f};
    for (size_t r = 0; r < kRingJumps.size(); ++r)
    {
        EXPECT_FLOAT_EQ(kRingJumps[r].timeOfFlight, flights[r]);
        // The fourth jump has half the height of the other five.
        EXPECT_FLOAT_EQ(kRingJumps[r].customHeight, r == 3 ? 0.4f : 0.8f);
    }
    // The first four mobs of a wave have slots 0 to 3, so each slot is tried once.
    for (size_t i = 0; i < 4; ++i)
    {
        MobController& mob = *ring.m_lstMob[i];
        auto& jump = Task<MobJumpToBoxingRingTask>(mob, "MobJumpToBoxingRingTask");
        jump.OnStart();
        const float height = mob.m_parabolicTrajectory->customHeight;
        const bool doubled = mob.mobInfo->slot == 1 || mob.mobInfo->slot == 3;
        SCOPED_TRACE(i);
        // Any of the table's jumps may be picked, so two heights are valid for each slot: 0.8 or
        // 0.4, doubled to 1.6 or 0.8 for slots 1 and 3.
        EXPECT_TRUE(height == (doubled ? 1.6f : 0.8f) || height == (doubled ? 0.8f : 0.4f)) << height;
        // The task keeps running but the arc has not begun; it waits for the animation to reach
        // its take-off.
        EXPECT_EQ(jump.OnUpdate(), engine::TaskStatus::Running);
        // The clip's event starts the arc.
        mob.m_animEvent->Trigger("BeginJump");
        EXPECT_FALSE(jump._waitJump);
        EXPECT_FALSE(mob.m_parabolicTrajectory->isDone);
    }
}

TEST_F(RingFightersTest, AMobAtExactlyZeroHpIsKnockedOutOnce)
{
    MobController& mob = *ring.m_lstMob[0];
    mob.mobInfo->currentHP = 10.0f;
    // Set above one, so that both a missing and a repeated decrement can be seen.
    ring.currentMobSpawn = 2;
    mob.SetMobGetHitFromJab(9.99f);
    EXPECT_FALSE(mob.isDeath);
    EXPECT_NEAR(mob.mobInfo->currentHP, 0.01f, 1e-5f);
    // Takes exactly what is left, so health lands on 0 and not below it. Zero itself must count as
    // a knock-out.
    mob.SetMobGetHitFromJab(mob.mobInfo->currentHP);
    EXPECT_TRUE(mob.isDeath);
    EXPECT_EQ(ring.currentMobSpawn, 1);
    EXPECT_FALSE(mob.m_shadow->IsEnabled());
    const RagdollController& ragdoll = *mob.m_ragdollController;
    // Force and direction vary from one knock-out to the next, so only their ranges are fixed.
    EXPECT_GE(ragdoll.forcePower, 20.0f);
    EXPECT_LE(ragdoll.forcePower, 30.0f);
    EXPECT_GE(ragdoll.directionForce.z, -0.5f);
    EXPECT_LE(ragdoll.directionForce.z, -0.25f);
    // The animator has to be off, or it would go on posing the body that the ragdoll now moves.
    EXPECT_FALSE(mob.m_animator->IsEnabled());
    // A second punch already swinging changes nothing.
    mob.SetMobGetHitFromHook(5.0f);
    // Another decrement here would free a place that nobody left and let too many mobs into the
    // ring.
    EXPECT_EQ(ring.currentMobSpawn, 1);
}

TEST_F(RingFightersTest, GodModeKnocksAMobOutWithAnyPunchAndClearsTheTarget)
{
    MobController& mob = *ring.m_lstMob[0];
    // The mob is made the target first, so that clearing it on the knock-out can be seen.
    main->SetMobTarget(&mob);
    ring.m_godMod = true;
    // True means knocked out. Damage of 0.001 is far below the mob's health, so only the god mode
    // can be the cause.
    EXPECT_TRUE(mob.CoreMobDealWithHit(0.001f));
    EXPECT_EQ(main->mobTarget(), nullptr);
    EXPECT_FLOAT_EQ(mob.mobInfo->normalizeHp, 0.0f);
}

TEST_F(RingFightersTest, AMobWaitsItsTurnEvenWhenALaterOneIsReady)
{
    auto& second = Task<MobCheckCanGoToRingTask>(*ring.m_lstMob[1], "MobCheckCanGoToRingTask");
    auto& first = Task<MobCheckCanGoToRingTask>(*ring.m_lstMob[0], "MobCheckCanGoToRingTask");
    // No mob has entered yet, so the turn belongs to number 0 and the second mob must keep
    // waiting.
    EXPECT_EQ(second.OnUpdate(), engine::TaskStatus::Running);
    // Success also takes the place: the turn moves to 0 and the count to 1. That is what lets the
    // second mob through on its next update.
    EXPECT_EQ(first.OnUpdate(), engine::TaskStatus::Success);
    EXPECT_EQ(ring.currentIndexSpawn, 0);
    EXPECT_EQ(ring.currentMobSpawn, 1);
    EXPECT_EQ(second.OnUpdate(), engine::TaskStatus::Success);
    EXPECT_EQ(ring.currentMobSpawn, 2);
}

TEST_F(RingFightersTest, TheBossesWaitIsItsBasePlusStaminaAndChance)
{
    const std::array<float, 4> bases{
        BossAutoPlayBattle::kJabBase,
        BossAutoPlayBattle::kCrossLeftBase,
        BossAutoPlayBattle::kCrossRightBase,
        BossAutoPlayBattle::kHookBase};
    for (float base : bases)
    {
        // Full stamina adds nothing to the base and empty stamina adds the whole 0.35. The last
        // argument, the chance part, is held at 0 so the sum is exact.
        EXPECT_FLOAT_EQ(BossAutoPlayBattle::WaitAfter(base, 1.0f, 0.35f, 0.0f), base);
        EXPECT_FLOAT_EQ(BossAutoPlayBattle::WaitAfter(base, 0.0f, 0.35f, 0.0f), base + 0.35f);
    }
    EXPECT_FLOAT_EQ(
        MainCharWaitForActionUser::WaitAfter(MainCharWaitForActionUser::kCrossRightBase, 1.0f, 0.35f), 0.38295f);
    EXPECT_FLOAT_EQ(
        MainCharWaitForActionUser::WaitAfter(MainCharWaitForActionUser::kCrossRightBase, 0.0f, 0.35f), 0.73295f);
}

TEST_F(RingFightersTest, AnEmptyWalkInEndsAtOnce)
{
    auto& walk = Task<BossGoToEnterBoxingRingTask>(*boss, "BossGoToEnterBoxingRingTask");
    // With no points left there is nothing to walk to. The task must finish on its first update
    // and still set beginNearBoxingRing.
    boss->m_goToBoxingRingPath.clear();
    EXPECT_EQ(walk.OnUpdate(), engine::TaskStatus::Failure);
    EXPECT_TRUE(walk.beginNearBoxingRing.Get());
}

TEST_F(RingFightersTest, NoPunchOnceAFighterIsDown)
{
    auto& duel = Task<BossAutoPlayBattle>(*boss, "BossAutoPlayBattle");
    duel.OnStart();
    world.record().normalizeHpMain = 0.0f;
    // Cleared by hand, so that a punch queued by the update would set it again and be noticed.
    boss->_isDirtyChangeAnimation = false;
    EXPECT_EQ(duel.OnUpdate(), engine::TaskStatus::Failure);
    EXPECT_TRUE(duel.endBattle.Get());
    EXPECT_FALSE(boss->_isDirtyChangeAnimation);
}

TEST_F(RingFightersTest, TheBossesPunchCostsItStaminaHurtsTheBoxerEvenAtTheKnockOut)
{
    ring.StopMoveAllMob();
    boss->EnterBattle();
    // Leaves the boxer exactly one jab from defeat, so this punch ends the battle. The boss must
    // still pay 0.09 stamina for it.
    world.record().currentHPMain = world.record().powerJabBoss;
    boss->m_animEvent->Trigger("HitFromJab");
    EXPECT_FLOAT_EQ(world.record().normalizeStaminaBoss, 1.0f - 0.09f);
    EXPECT_FLOAT_EQ(world.record().currentHPMain, 0.0f);
    EXPECT_EQ(ring.endings(), 1);
}

TEST_F(RingFightersTest, TutorialStepsLetOnlyTheirOwnGesture)
{
    auto& prompts = world.root->GetNode().CreateChild("Tutorial").AddComponent<FakePrompts>();
    world.root->viewTutorial = &prompts;
    std::vector<std::string> punches;
    // Puts recorders in place of the four punch actions, so the test sees which gesture got
    // through without playing an animation.
    auto arm = [&] {
        main->behaviorActionDoAnimJab = [&] { punches.push_back("jab"); };
        main->behaviorActionDoAnimCrossLeft = [&] { punches.push_back("crossLeft"); };
        main->behaviorActionDoAnimCrossRight = [&] { punches.push_back("crossRight"); };
        main->behaviorActionDoAnimHook = [&] { punches.push_back("hook"); };
    };

    struct Case
    {
        const char* step;
        std::vector<std::string> punches;
        std::vector<std::string> done;
    };

    gProgress.tutorialFinished = false;
    gProgress.tutorialId = "INTRO";
    // Swipes and punches are crossed: a swipe to the right throws the left cross and a swipe to
    // the left the right one. The last step restricts nothing, so all four punches pass in the
    // order of the gestures and no prompt is reported.
    const Case cases[] = {
        {"A1001", {"jab"}, {"tap"}},
        {"A1002", {"crossLeft"}, {"swipeRight"}},
        {"A1003", {"crossRight"}, {"swipeLeft"}},
        {"A1004", {"hook"}, {"swipeUp"}},
        {"A5", {"jab", "crossRight", "crossLeft", "hook"}, {}},
    };
    for (const Case& c : cases)
    {
        gProgress.tutorialType = c.step;
        punches.clear();
        prompts.done.clear();
        // The actions are set anew for each step, so no case depends on what the one before left
        // behind.
        arm();
        // All four gestures are made in every step, so the ones that do not belong to it must be
        // held back.
        main->CallbackUserTap();
        main->CallbackUserSwipeLeft();
        main->CallbackUserSwipeRight();
        main->CallbackUserSwipeUp();
        SCOPED_TRACE(c.step);
        EXPECT_EQ(punches, c.punches);
        EXPECT_EQ(prompts.done, c.done);
    }
}

TEST_F(RingFightersTest, ThreeGesturesInOneWaitKeepTheLastAndItIsThrownNext)
{
    // Both tasks come from one tree, because building a second tree on this fighter would replace
    // the first.
    engine::ParentTask& both = Tasks(*main, {"MainCharCheckCacheAction", "MainCharWaitForActionUser"});
    auto& keep = dynamic_cast<MainCharCheckCacheAction&>(both.GetChild(1));
    keep.OnStart();
    main->CallbackUserTap();
    main->CallbackUserSwipeUp();
    main->CallbackUserSwipeRight();
    // The last gesture was the swipe to the right, which stands for the left cross. It must push
    // out the jab and the hook, so that only one punch is kept.
    EXPECT_TRUE(keep.cacheCrossLeft.Get());
    EXPECT_FALSE(keep.cacheJab.Get());
    EXPECT_FALSE(keep.cacheHook.Get());
    keep.OnEnd();
    // The ended wait takes its actions off the fighter, so later gestures no longer reach its
    // cache.
    EXPECT_FALSE(main->behaviorActionDoAnimJab);

    auto& punch = dynamic_cast<MainCharWaitForActionUser&>(both.GetChild(2));
    // The shared fields are bound to nothing, so the kept punch is handed from one task to the
    // other by hand. It has to be set before OnStart.
    punch.cacheCrossLeft.Set(true);
    punch.OnStart();
    EXPECT_EQ(punch.OnUpdate(), engine::TaskStatus::Success);
    EXPECT_EQ(main->animTrigger(), AnimHash::CrossLeftTrigger);
    // The boxer has full stamina, so the wait is the bare base.
    EXPECT_NEAR(punch.timeWaitForNextAction.Get(), MainCharWaitForActionUser::kCrossLeftBase, 1e-6f);
}

TEST_F(RingFightersTest, AGestureBeforeTheFirstWaitDoesNothingAndAnEndedWaitLeavesNoStalePunch)
{
    // No waiting task has started, so the fighter has no action for this tap.
    main->CallbackUserTap();
    EXPECT_NE(main->animTrigger(), AnimHash::JabTrigger);
    auto& punch = Task<MainCharWaitForActionUser>(*main, "MainCharWaitForActionUser");
    punch.OnStart();
    EXPECT_TRUE(main->behaviorActionDoAnimJab);
    // Without this removal the next tap would still call into the ended task and throw a jab.
    punch.OnEnd();
    main->CallbackUserTap();
    EXPECT_NE(main->animTrigger(), AnimHash::JabTrigger);
}

TEST_F(RingFightersTest, TheNearestMobInTheRingIsTakenAndTheEarlierOnATie)
{
    std::vector<engine::Ref<MobController>> mobs(ring.m_lstMob.begin(), ring.m_lstMob.begin() + 3);
    const engine::Vector3 from(0.0f, 0.0f, 0.0f);
    // The distances from the origin are 3, 2 and 2, so the second and third mobs tie.
    mobs[0]->GetNode().SetPosition(engine::Vector3(3.0f, 0.0f, 0.0f));
    mobs[1]->GetNode().SetPosition(engine::Vector3(0.0f, 0.0f, 2.0f));
    mobs[2]->GetNode().SetPosition(engine::Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(MainFindAndMoveToMobTask::Nearest(from, mobs), nullptr) << "none has entered the ring";
    for (auto& mob : mobs)
    {
        mob->enterBoxingRing = true;
    }
    // On equal distance the earlier one in the list wins, so a later mob must be strictly nearer
    // to replace it.
    EXPECT_EQ(MainFindAndMoveToMobTask::Nearest(from, mobs), mobs[1].Get());
    // A mob that is down is passed over even though it is still in the list.
    mobs[1]->isDeath = true;
    EXPECT_EQ(MainFindAndMoveToMobTask::Nearest(from, mobs), mobs[2].Get());
}

TEST_F(RingFightersTest, ABeatenTargetTakesTheListenersAndDuelPunchesHitTheBoss)
{
    ring.StopMoveAllMob();
    MobController& mob = *ring.m_lstMob[0];
    main->SetMobTarget(&mob);
    main->AttachPunches();
    const float hp = mob.mobInfo->currentHP;
    main->m_animEvent->Trigger("HitFromJab");
    EXPECT_FLOAT_EQ(mob.mobInfo->currentHP, hp - world.record().powerJabMain);
    // The boxer's cost is scaled by ratioStaminaCost, unlike the boss's flat 0.09 for a jab.
    EXPECT_NEAR(world.record().normalizeStaminaMain, 1.0f - 0.09f * world.record().ratioStaminaCost, 1e-6f);
    // Removing the target must also detach its punch listeners. The same event fired again then
    // hurts neither the mob nor the boss, since the duel has not begun.
    ring.RemoveTargetMob();
    main->m_animEvent->Trigger("HitFromJab");
    EXPECT_FLOAT_EQ(mob.mobInfo->currentHP, hp - world.record().powerJabMain);
    EXPECT_FLOAT_EQ(world.record().currentHPBoss, world.record().maxHPBoss);
    // The duel: no target, every landed punch hits the boss.
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_StartDual));
    main->m_animEvent->Trigger("HitFromHook");
    EXPECT_FLOAT_EQ(world.record().currentHPBoss, world.record().maxHPBoss - world.record().powerHookMain);
    // Landed punches are counted by kind, and the hook is the only one thrown in the duel.
    EXPECT_EQ(ring.punchesLanded()[FighterController::kHook], 1);
}

TEST_F(RingFightersTest, EveryJumpStateSendsBeginJumpAndEveryPunchItsHit)
{
    const engine::AnimatorController& controller = *ring.charFightController;
    auto sends = [&](std::string_view state, std::string_view event) {
        const int index = controller.FindState(engine::Animator::StringToHash(state));
        // A negative index means that there is no such state, which counts as not sending the
        // event.
        if (index < 0)
        {
            return false;
        }
        const engine::AnimatorState& found = controller.GetStates()[static_cast<size_t>(index)];
        return std::any_of(found.events.begin(), found.events.end(), [&](const engine::ClipEvent& clip) {
            return clip.parameter == event;
        });
    };
    for (const RingJump& jump : kRingJumps)
    {
        // A jumping mob starts its arc on this event. A jump state without it would leave the task
        // waiting and the mob standing outside the ring.
        EXPECT_TRUE(sends(jump.state, "BeginJump")) << jump.state;
    }
    EXPECT_TRUE(sends("Jab", "HitFromJab"));
    EXPECT_TRUE(sends("CrossLeft", "HitFromCrossLeft"));
    EXPECT_TRUE(sends("CrossRight", "HitFromCrossRight"));
    EXPECT_TRUE(sends("Hook", "HitFromHook"));
    // Walking sends no event that the fight relies on, so it is enough that the state exists.
    EXPECT_GE(controller.FindState(engine::Animator::StringToHash("Walk")), 0);
}

TEST_F(RingFightersTest, TheTreesLoad)
{
    auto& trees = world.engine.GetService<engine::BehaviorManager>();
    for (const char* graph : {"ring_mob", "ring_boss", "ring_main"})
    {
        std::string error;
        // A null result marks a tree that did not load, and the error text then tells why.
        EXPECT_NE(trees.LoadGraph(graph, &error), nullptr) << error;
    }
}

} // namespace
} // namespace game::test

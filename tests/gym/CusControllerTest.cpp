/*
 * Checks a single customer: its model parts, poses and tools, walk and idle triggers, clothes,
 * movement settings and its return to the pool. The tests spawn a CusController in a
 * CustomerWorld, call it directly and read the result from the animator, agent, tweens or nodes it
 * drives. Animator time is moved by hand with Advance, while tweens run with the world's frames.
 * Several calls remember what they did last, such as the current pose or the idle flag, so the
 * order of calls within a test matters.
 */
#include "CustomerWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "framework/VisualState.h"
#include "gamedata/AnimHash.h"
#include "gym/NavMeshAgentMoveWithNoise.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

engine::Animator& AnimatorOf(CusController& cus)
{
    return *cus.m_cusAnimator;
}

// Reads layer 0 and returns the hash of the state's name, so it can be compared with StringToHash
// or with a trigger that shares its state's name.
int StateOf(CusController& cus)
{
    return AnimatorOf(cus).GetCurrentAnimatorStateInfo(0).shortNameHash;
}

TEST(CusControllerTest, AModelCarriesEveryElementAndStartsInStreetClothes)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    EXPECT_TRUE(cus.m_agent);
    EXPECT_TRUE(cus.m_dummyRoot);
    EXPECT_TRUE(cus.m_dummyNode);
    EXPECT_TRUE(cus.m_cusAnimator);
    EXPECT_TRUE(cus.m_customTransform);
    EXPECT_TRUE(cus.m_sweatParticle);
    EXPECT_TRUE(cus.m_helmVs && cus.m_leftGloveVs && cus.m_rightGloveVs && cus.m_hammer);
    ASSERT_EQ(cus.m_skin.size(), 2u);
    // Index 0 is the street clothes and index 1 the training clothes; exactly one of the two is
    // enabled.
    EXPECT_TRUE(cus.m_skin[0]->IsEnabled());
    EXPECT_FALSE(cus.m_skin[1]->IsEnabled());
    EXPECT_EQ(cus.navMeshAgentMoveWithNoise.Get(), cus.GetNode().GetComponent<NavMeshAgentMoveWithNoise>());
    // The mover must steer the customer's own agent, or its noise would act on a different one
    // than MoveTo does.
    EXPECT_EQ(cus.navMeshAgentMoveWithNoise->agent.Get(), cus.m_agent.Get());
    EXPECT_EQ(cus.GetNode().GetName(), "Cus_" + std::to_string(cus.customerId));
    EXPECT_EQ(cus.m_customTransform->GetLocalScale(), engine::Vector3(1.2f));
}

TEST(CusControllerTest, ThePoseTableSelectsStatesOffsetsAndTools)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    engine::Animator& animator = AnimatorOf(cus);

    // The same id twice plays once but puts the offset back each time.
    cus.SetPlayR02Pose("pose_r02_03");
    EXPECT_EQ(StateOf(cus), engine::Animator::StringToHash("CharPose_Treadmill_03"));
    EXPECT_EQ(animator.GetController(), world.manager->r02AnimatorController.Get());
    EXPECT_NEAR(cus.m_customTransform->GetLocalPosition().y, 0.195f, 1e-6f);
    EXPECT_NEAR(cus.m_customTransform->GetLocalEulerAngles().y, 180.0f, 0.01f);
    // The animation is moved on and the offset spoiled on purpose. The repeated call may leave the
    // playing time alone but has to put the offset back, even though the id now comes with spaces
    // around it.
    animator.Advance(0.4f);
    const float played = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    cus.m_customTransform->SetLocalPosition({5.0f, 5.0f, 5.0f});
    cus.SetPlayR02Pose("  pose_r02_03 ");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, played);
    EXPECT_NEAR(cus.m_customTransform->GetLocalPosition().y, 0.195f, 1e-6f);
    EXPECT_NEAR(cus.m_customTransform->GetLocalPosition().x, 0.0f, 1e-6f);

    // CleanHashId: the same pose starts again from its beginning.
    cus.CleanHashId();
    cus.SetPlayR02Pose("pose_r02_03");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // An unknown id is the room's tenth pose, with its offset and tools.
    cus.SetPlayR06Pose("pose_r06_99");
    EXPECT_EQ(StateOf(cus), engine::Animator::StringToHash("CharPose_AdvanceDefense_10"));
    // The hammer state comes from the id and not from the fallback pose: pose_r06_99 plays pose 10
    // but gives hammer state 0, while pose_r06_07 gives 7.
    EXPECT_EQ(cus.m_hammer->State(), 0);
    cus.SetPlayR06Pose("pose_r06_07");
    EXPECT_EQ(cus.m_hammer->State(), 7);
    cus.SetPlayR04Pose("nonsense");
    EXPECT_EQ(StateOf(cus), engine::Animator::StringToHash("CharPose_BasicDefense_10"));
    // An unknown room 4 id falls back to pose 10, whose helmet and glove state is 5.
    EXPECT_EQ(cus.m_helmVs->State(), 5);
    EXPECT_EQ(cus.m_leftGloveVs->State(), 5);
    EXPECT_EQ(cus.m_rightGloveVs->State(), 5);
    EXPECT_EQ(cus.m_hammer->State(), 7) << "room 4 leaves the hammer";
    cus.SetPlayR01Pose("whatever");
    EXPECT_EQ(StateOf(cus), engine::Animator::StringToHash("CharPose_Skipping_10"));
    const engine::Vector3 offset = cus.m_customTransform->GetLocalPosition();
    EXPECT_NEAR(offset.z, -0.567f, 1e-6f);
    const engine::Quaternion turn = cus.m_customTransform->GetLocalRotation();
    // A quaternion and its negative are the same rotation, so the components are compared without
    // their sign.
    EXPECT_NEAR(std::abs(turn.y), 0.9369256f, 1e-5f);
    EXPECT_NEAR(std::abs(turn.z), 0.3495288f, 1e-5f);
    // Room 1 uses no equipment and clears what rooms 4 and 6 left behind: helmet state 5 and
    // hammer state 7 both return to 0.
    EXPECT_EQ(cus.m_helmVs->State(), 0);
    EXPECT_EQ(cus.m_hammer->State(), 0);
}

TEST(CusControllerTest, PoseNumbersAndEquipmentFollowTheTables)
{
    struct Case
    {
        int room;
        const char* id;
        int pose;
    };

    // Valid numbers run from 1 to 10 and everything else becomes 10: 00 and 11 are out of range,
    // an empty id has no number, and pose_r02_09 asked for room 3 has the wrong prefix. Spaces and
    // tabs around an id are ignored.
    for (const Case& c : std::vector<Case>{
             {1, "pose_r01_01", 1},
             {1, "pose_r01_10", 10},
             {3, " pose_r03_09\t", 9},
             {3, "pose_r02_09", 10},
             {5, "pose_r05_00", 10},
             {6, "pose_r06_11", 10},
             {2, "", 10}})
    {
        EXPECT_EQ(CusController::PoseNumber(c.room, c.id), c.pose) << c.id;
    }
    // Neighbouring poses can share gloves, so 01 and 02 both give state 1, and 09 and 10 both give
    // 5. An unreadable id gets 5 as well, in line with its fallback to pose 10.
    const std::vector<std::pair<const char*, int>> gloves{
        {"pose_r04_01", 1},
        {"pose_r04_02", 1},
        {"pose_r04_03", 2},
        {"pose_r04_06", 3},
        {"pose_r04_08", 4},
        {"pose_r04_09", 5},
        {"pose_r04_10", 5},
        {"x", 5}};
    for (const auto& [id, state] : gloves)
    {
        EXPECT_EQ(CusController::GloveState(id), state) << id;
    }
    EXPECT_EQ(CusController::HammerState("pose_r06_01"), 1);
    EXPECT_EQ(CusController::HammerState("pose_r06_10"), 10);
    // Unlike the gloves, the hammer does not fall back to pose 10: number 12 gives state 0.
    EXPECT_EQ(CusController::HammerState("pose_r06_12"), 0);
}

TEST(CusControllerTest, IdleWaitsOutATransitionAndDoesNotTriggerTwice)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    engine::Animator& animator = AnimatorOf(cus);
    // The flag is cleared first because an idle call does nothing for a customer that already
    // counts as idle.
    cus._customerIsIdle = false;
    cus.SetGender(true);
    cus.SetCusWalkAnim();
    EXPECT_TRUE(animator.IsTriggerSet(AnimHash::trigger_male_walk));
    // A short step lets the walk trigger start a blend without finishing it, which is the state
    // the next idle call must respect.
    animator.Advance(0.05f);
    ASSERT_TRUE(animator.IsInTransition(0));

    cus.SetCusIdleAnim();
    // The call made during the blend must leave the flag false. If it were set without a trigger,
    // the later call would be skipped and the customer would keep walking.
    EXPECT_FALSE(cus._customerIsIdle);
    for (int trigger : {AnimHash::trigger_male_idle, AnimHash::trigger_idle_happy, AnimHash::trigger_male_walk})
    {
        EXPECT_FALSE(animator.IsTriggerSet(trigger));
    }

    animator.Advance(0.5f);
    ASSERT_FALSE(animator.IsInTransition(0));
    cus.SetCusIdleAnim();
    EXPECT_TRUE(cus._customerIsIdle);
    // Either of two idle triggers may be chosen, so the test reads back which one was set instead
    // of expecting a fixed one.
    const int trigger = cus._lastTriggerHash;
    EXPECT_TRUE(trigger == AnimHash::trigger_male_idle || trigger == AnimHash::trigger_idle_happy);
    EXPECT_TRUE(animator.IsTriggerSet(trigger));
    // This step uses up the first idle trigger, so a trigger found set afterwards could only come
    // from the second call.
    animator.Advance(0.5f);
    cus.SetCusIdleAnim();
    for (int idle : {AnimHash::trigger_male_idle, AnimHash::trigger_idle_happy})
    {
        EXPECT_FALSE(animator.IsTriggerSet(idle)) << "a second idle call sets nothing";
    }
}

TEST(CusControllerTest, WalkingSetsTheGaitOnceAndItsPace)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    engine::Animator& animator = AnimatorOf(cus);
    cus.SetGender(false);
    cus.SetCusWalkAnim();
    // The animation speed follows the agent's speed times 1.1, which ties the steps to the ground
    // covered.
    EXPECT_FLOAT_EQ(animator.GetFloat(AnimHash::_cusSpeedFactor), cus.m_agent->speed * 1.1f);
    // The first step starts the blend and the second carries it to its end, so the walk state is
    // current before the repeated call.
    animator.Advance(0.1f);
    animator.Advance(0.5f);
    EXPECT_EQ(StateOf(cus), AnimHash::trigger_female_walk) << "the walk state is named after its trigger";
    cus.SetCusWalkAnim();
    EXPECT_FALSE(animator.IsTriggerSet(AnimHash::trigger_female_walk)) << "already walking";
}

TEST(CusControllerTest, ARandomStandIsDrawnInOrderAroundTheCustomer)
{
    const engine::Vector3 p{1.0f, 0.0f, 2.0f};

    struct Case
    {
        float a, b, c;
        int k, s;
        engine::Vector3 expected;
    };

    // With p at (1, 0, 2), x is 1 + 20a in every row, so a = 0.5 gives 11. The z offset grows with
    // k and vanishes at k = 0. Row two fits 2 + 4 * 1 * 1 = 6 from b, row three 2 + 4 * 0.8 * -1 =
    // -1.2 from b, and the last row 2 + 20 * -1 * -1 = 22 from c.
    for (const Case& c : std::vector<Case>{
             {0.5f, 0.9f, -0.9f, 0, 0, {11.0f, 0.0f, 2.0f}},
             {-1.0f, 1.0f, -1.0f, 1, 2, {-19.0f, 0.0f, 6.0f}},
             {0.0f, 0.8f, -0.8f, -1, 3, {1.0f, 0.0f, -1.2f}},
             {0.25f, 0.8f, -1.0f, -1, 1, {6.0f, 0.0f, 22.0f}}})
    {
        const engine::Vector3 got = CusController::RandomStandCandidate(p, c.a, c.b, c.c, c.k, c.s);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }

    // No mesh is built: the candidate itself, from the draws in their order.
    CustomerWorld world;
    CusController& cus = world.Spawn();
    cus.GetNode().SetPosition(p);
    // Seeding comes after Spawn, so numbers drawn while spawning cannot shift the sequence. A
    // second generator with the same seed then repeats the five draws; changing their order or
    // ranges in GetRandomStand breaks the match.
    engine::Random::Get().Seed(7);
    const engine::Vector3 stand = cus.GetRandomStand();
    engine::Random replay(7);
    const float a = replay.Range(-1.0f, 1.0f);
    const float b = replay.Range(0.8f, 1.0f);
    const float c = replay.Range(-1.0f, -0.8f);
    const int k = replay.Range(-1, 2);
    const int s = replay.Range(0, 4);
    const engine::Vector3 expected = CusController::RandomStandCandidate(p, a, b, c, k, s);
    EXPECT_NEAR(stand.x, expected.x, 1e-5f);
    EXPECT_NEAR(stand.z, expected.z, 1e-5f);
}

TEST(CusControllerTest, ClothesSwapWithAndWithoutTheSpin)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    engine::Node& animatorNode = cus.m_cusAnimator->GetNode();
    engine::TweenManager& tweens = engine::TweenManager::Get();
    world.Frames(30);

    cus.SetSkinTraining();
    EXPECT_TRUE(tweens.IsTweening(animatorNode));
    // The clothes change at once, while the spin is still running, and do not wait for its end.
    EXPECT_FALSE(cus.m_skin[0]->IsEnabled());
    EXPECT_TRUE(cus.m_skin[1]->IsEnabled());
    world.Frames(8);
    EXPECT_GT(animatorNode.GetLocalPosition().y, 0.1f) << "the hop";
    world.Frames(20);
    EXPECT_FALSE(tweens.IsTweening(animatorNode));
    // After 28 frames the spin is over and must leave the node at height 0 and angle 0, or
    // repeated swaps would add up to a drift.
    EXPECT_FLOAT_EQ(animatorNode.GetLocalPosition().y, 0.0f);
    EXPECT_NEAR(animatorNode.GetLocalEulerAngles().y, 0.0f, 1e-3f);

    // The argument true means an instant change; false plays the same spin as the training
    // clothes.
    cus.SetSkinNormal(true);
    EXPECT_FALSE(tweens.IsTweening(animatorNode)) << "no spin";
    EXPECT_TRUE(cus.m_skin[0]->IsEnabled());
    EXPECT_FALSE(cus.m_skin[1]->IsEnabled());
    cus.SetSkinNormal(false);
    EXPECT_TRUE(tweens.IsTweening(animatorNode));

    // Switching the customer off kills the spin.
    cus.GetNode().SetActive(false);
    EXPECT_FALSE(tweens.IsTweening(animatorNode));
}

TEST(CusControllerTest, TheConfigsArePushedFieldByField)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    NavMeshAgentConfig& store = *world.manager->agentMoveStoreConfig->Value();
    // The numbers within this config all differ, so a value pushed into the wrong agent field
    // shows up. The stored config is edited in place, and the agent gets the values from the
    // LoadConfig call below.
    store = NavMeshAgentConfig{
        .baseOffset = 2,
        .speed = 4.5f,
        .angularSpeed = 300.0f,
        .acceleration = 11.0f,
        .stoppingDistance = 0.25f,
        .autoBraking = false,
        .radius = 0.35f,
        .height = 1.7f,
        .quality = engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance,
        .priority = 42,
        .autoTraverseOffMeshLink = false,
        .autoRepath = false};
    NavMeshPathNoiseConfig& noise = *world.manager->customerPathWithNoiseConfig->Value();
    noise.angleTuningMin = 11.0f;
    noise.angleTuningMax = 22.0f;
    noise.distanceCheck = 3.0f;
    noise.checkCanDrawBonus = 4.0f;
    noise.percentPlayWithNoise = 0.5f;
    cus.LoadConfig();
    const engine::NavMeshAgent& agent = *cus.m_agent;
    EXPECT_FLOAT_EQ(agent.baseOffset, 2.0f);
    EXPECT_FLOAT_EQ(agent.speed, 4.5f);
    EXPECT_FLOAT_EQ(agent.angularSpeed, 300.0f);
    EXPECT_FLOAT_EQ(agent.acceleration, 11.0f);
    EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.25f);
    EXPECT_FALSE(agent.autoBraking);
    EXPECT_FLOAT_EQ(agent.radius, 0.35f);
    EXPECT_FLOAT_EQ(agent.height, 1.7f);
    EXPECT_EQ(agent.obstacleAvoidanceType, engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    EXPECT_EQ(agent.avoidancePriority, 42);
    EXPECT_FALSE(agent.autoTraverseOffMeshLink);
    EXPECT_FALSE(agent.autoRepath);
    const NavMeshAgentMoveWithNoise& mover = *cus.navMeshAgentMoveWithNoise;
    EXPECT_FLOAT_EQ(mover.angleTuningMin, 11.0f);
    EXPECT_FLOAT_EQ(mover.angleTuningMax, 22.0f);
    EXPECT_FLOAT_EQ(mover.distanceCheck, 3.0f);
    EXPECT_FLOAT_EQ(mover.checkCanDrawBonus, 4.0f);
    EXPECT_FLOAT_EQ(mover.percentPlayWithNoise, 0.5f);
}

TEST(CusControllerTest, ReleaseRunsItsCallbacksOnceAndGoesBackToThePool)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    int runs = 0;
    const Action once([&runs] { ++runs; });
    // The same Action object is registered twice and still runs once on release, so a repeated
    // registration does no harm to the count.
    cus.RegisterActionToEventCusFreedom(once);
    cus.RegisterActionToEventCusFreedom(once);
    cus.SetNewTempTicket(3);
    ASSERT_EQ(world.manager->arrCus.size(), 1u);

    cus.Release();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(cus.GetNode().IsActiveSelf()) << "back in its pool";
    EXPECT_TRUE(world.manager->arrCus.empty());
    EXPECT_FALSE(cus.tempTicket().has_value());
    // A second release of a customer already back in the pool must not run the callbacks again.
    cus.Release();
    EXPECT_EQ(runs, 1) << "the callbacks were removed";
}

TEST(CusControllerTest, AMissingAgentOrAnimatorIsLoggedOnceAndIgnored)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    // Both parts are dropped after spawning, so the calls below meet a customer that was complete
    // and then lost them.
    cus.m_agent.Reset();
    cus.m_cusAnimator.Reset();
    engine::LogCapture log;
    cus.MoveTo({3.0f, 0.0f, 3.0f}, true);
    cus.MoveTo({4.0f, 0.0f, 3.0f}, true);
    cus.SetAgentTypeCustomer();
    cus.SetCusIdleAnim();
    cus.SetPlayR03Pose("pose_r03_01");
    cus.SetSkinTraining();
    // Several calls need each missing part, yet each loss is logged once, which keeps a broken
    // model from flooding the log every frame.
    EXPECT_EQ(CountLog(log, "has no agent"), 1);
    EXPECT_EQ(CountLog(log, "has no animator"), 1);
    EXPECT_TRUE(cus.m_skin[1]->IsEnabled()) << "the clothes still change";
}

TEST(CusControllerTest, ACarCustomerStandsAtItsCarAndAnnouncesItsReturn)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    engine::Node& car = world.engine.GetScenes().GetActiveScene().CreateNode("SomeCar");
    car.SetPosition({4.0f, 0.0f, 9.0f});
    cus.SetCustomerCarInfo(&car);
    EXPECT_EQ(cus.GetCarPosition(), engine::Vector3(4.0f, 0.0f, 9.0f));
    // Setting the car also moves the customer to it at once, without walking.
    EXPECT_EQ(cus.GetNode().GetPosition(), engine::Vector3(4.0f, 0.0f, 9.0f));
    int leaves = 0;
    const Action leave([&leaves] { ++leaves; });
    world.manager->eventLeaveParking->AddListener(leave);
    cus.AnnounceCusGoToCar();
    EXPECT_EQ(leaves, 1);
    // The event has no argument here, so the car is published through refTransCar for listeners to
    // read.
    EXPECT_EQ(world.manager->refTransCar->currentRef(), &car);
    // The listener holds a reference to the local counter, so it is taken off the event before
    // that counter goes out of scope.
    world.manager->eventLeaveParking->RemoveListener(leave);

    cus.SetCustomerCarInfo(nullptr);
    // Without a car the position falls back to the zero vector.
    EXPECT_EQ(cus.GetCarPosition(), engine::Vector3(0.0f));
    cus.SetDebugTicket(4);
    EXPECT_EQ(cus.debugId, "CustomerID: " + std::to_string(cus.customerId) + " _ Ticket: 4");
    cus.HideCus();
    // Hiding works through the node's scale, 0 for hidden and 1 for shown.
    EXPECT_EQ(cus.GetNode().GetLocalScale(), engine::Vector3(0.0f));
    cus.ShowCus();
    EXPECT_EQ(cus.GetNode().GetLocalScale(), engine::Vector3(1.0f));
}

} // namespace
} // namespace game::test

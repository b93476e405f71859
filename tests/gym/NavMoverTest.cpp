/*
 * Checks how a walker gets from one point to another on a navigation mesh, either straight or by
 * way of random sideways detours. The fixture puts both movers on one walker with one shared
 * agent, so a test drives one of them and reads the result from the agent, the mover's queues or
 * the walker's position. A walk begins with MoveToTarget and goes on only while frames run and
 * CheckAgentStopMove is polled, which WalkUntilArrived does. Further tests cover a mover without
 * an agent, a floor whose mesh was never built, and the values that configuration assets push into
 * agent and mover.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "framework/VAssetLibrary.h"
#include "gym/GymTypes.h"
#include "gym/NavMeshAgentConfigAsset.h"
#include "gym/NavMeshAgentMoveSimple.h"
#include "gym/NavMeshAgentMoveWithNoise.h"
#include "gym/NavMeshPathNoiseConfigAsset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test
{
namespace
{

/// A flat 20 m x 20 m floor around the origin and one walker on it with both movers.
class NavMoverTest : public ::testing::Test
{
protected:
    // With build set to false the floor and its surface still exist but no mesh is baked, which is
    // the state UnbuiltMeshTest needs.
    explicit NavMoverTest(bool build = true) : engine({.assetsDir = BOXGYM_ASSETS_DIR})
    {
        engine::Log::SetEcho(false);
        // A fixed seed makes the random choices repeat from run to run, so tests that count
        // detours or sides can't fail by chance on some runs only.
        engine.GetRandom().Seed(7);
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        engine::Node& floor = scene.CreateNode("Floor");
        auto& source = floor.AddComponent<engine::NavMeshSource>();
        source.shape = engine::NavSourceShape::Plane;
        source.size = engine::Vector3(20.0f, 1.0f, 20.0f);
        surface = &floor.AddComponent<engine::NavMeshSurface>();
        if (build)
        {
            EXPECT_TRUE(surface->BuildNavMesh()) << surface->LastBuildError();
        }
        walker = &scene.CreateNode("Walker");
        walker->SetPosition({-8.0f, 0.0f, -8.0f});
        agent = &walker->AddComponent<engine::NavMeshAgent>();
        agent->speed = 5.0f;
        agent->acceleration = 20.0f;
        engine::Node& pivotRoot = walker->CreateChild("dummyRoot");
        engine::Node& pivotNode = pivotRoot.CreateChild("dummyNode");
        noise = &walker->AddComponent<NavMeshAgentMoveWithNoise>();
        noise->agent = agent;
        noise->StartComponent(&pivotRoot, &pivotNode);
        simple = &walker->AddComponent<NavMeshAgentMoveSimple>();
        simple->agent = agent;
        simple->StartComponent();
    }

    /// Polls the arrival test once a frame, as the customers' tasks do; the frames it took, or -1.
    template <class Mover>
    int WalkUntilArrived(Mover& mover, int maxFrames = 1200)
    {
        // The poll comes before the frame, so a walk that has already ended returns 0. The default
        // of 1200 frames is 20 seconds of walking, and an arrival during the very last frame is
        // not polled again and gives -1.
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (mover.CheckAgentStopMove())
            {
                return frame;
            }
            engine.RunFrame(1.0 / 60.0);
        }
        return -1;
    }

    /// Distance on the floor (mesh points sit a few centimetres above the authored plane).
    static float FlatDistance(engine::Vector3 a, engine::Vector3 b)
    {
        return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
    }

    /// +1 when `point` lies clockwise of the way from `a` to `b` seen from above, -1 when counter-clockwise.
    static int Side(engine::Vector3 a, engine::Vector3 b, engine::Vector3 point)
    {
        // For a = (0,0,0), b = (0,0,2) and a point at x = 1, cross is 0 - 2 * 1 = -2 and the
        // result is +1; at x = -1 it is +2 and the result is -1. A point exactly on the line also
        // gives -1.
        const float cross = (b.x - a.x) * (point.z - a.z) - (b.z - a.z) * (point.x - a.x);
        return cross < 0.0f ? 1 : -1;
    }

    engine::Engine engine;
    engine::NavMeshSurface* surface = nullptr;
    engine::Node* walker = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    NavMeshAgentMoveWithNoise* noise = nullptr;
    NavMeshAgentMoveSimple* simple = nullptr;
};

// The agent's stopped flag serves as the probe: it is set by hand, an ignored target leaves it
// set, and a new walk clears it.
TEST_F(NavMoverTest, TheSameTargetTwiceOrOneCloserThanTheThresholdKeepsTheWalk)
{
    const engine::Vector3 target{6.0f, 0.0f, 2.0f};
    simple->MoveToTarget(target);
    ASSERT_TRUE(agent->HasPath());
    // The mover remembers the destination the agent accepted, which may differ slightly from the
    // requested point, so the repeats below start from that stored value and not from target.
    ASSERT_EQ(simple->lastDestination, agent->GetDestination());
    const engine::Vector3 destination = agent->GetDestination();
    agent->SetIsStopped(true);
    for (engine::Vector3 again : {destination, destination + engine::Vector3(5e-6f, 0.0f, 0.0f)})
    {
        simple->MoveToTarget(again);
        EXPECT_TRUE(agent->IsStopped()) << "no new walk for " << again.x;
    }
    simple->MoveToTarget(destination + engine::Vector3(1e-3f, 0.0f, 0.0f));
    EXPECT_FALSE(agent->IsStopped()) << "a target 1 mm away is a new walk";

    // A first target equal to the starting position is ignored.
    NavMeshAgentMoveWithNoise& fresh = walker->AddComponent<NavMeshAgentMoveWithNoise>();
    // A newly added mover has no earlier walk to compare with, and it is started without pivot
    // nodes because this walk asks for no noise.
    fresh.agent = agent;
    fresh.StartComponent(nullptr, nullptr);
    agent->SetIsStopped(true);
    fresh.MoveToTarget(walker->GetPosition(), true);
    EXPECT_TRUE(agent->IsStopped());
}

TEST_F(NavMoverTest, APlainWalkArrivesExactlyAndStopsTheAgent)
{
    const engine::Vector3 target{5.0f, 0.0f, 3.0f};
    simple->MoveToTarget(target);
    // Polled before any frame has run: a walk that has only just been ordered must not count as
    // arrived.
    EXPECT_FALSE(simple->CheckAgentStopMove());
    const int frames = WalkUntilArrived(*simple);
    // The way from (-8,-8) to (5,3) is about 17 m, or some 3.4 seconds at 5 m/s, so 30 frames is a
    // loose lower bound that only rules out a jump to the target.
    ASSERT_GT(frames, 30);
    // Compared without tolerance: on arrival the agent has to stand on its destination, not merely
    // near it.
    EXPECT_EQ(agent->GetNextPosition(), agent->GetDestination());
    EXPECT_EQ(agent->GetVelocity(), engine::Vector3(0.0f));
    EXPECT_TRUE(agent->IsStopped());
    EXPECT_LT(FlatDistance(walker->GetPosition(), target), 1e-3f);
}

struct NoiseCase
{
    float percent;
    bool withoutNoise;
    // Number of walks out of the 20 below that must fill the detour queue.
    int expectedWanders;
};

TEST_F(NavMoverTest, NoisePercentZeroNeverWandersAndOneAlwaysUnlessTheWalkSaysWithoutNoise)
{
    for (const NoiseCase& c : {NoiseCase{0.0f, false, 0}, NoiseCase{1.0f, false, 20}, NoiseCase{1.0f, true, 0}})
    {
        noise->percentPlayWithNoise = c.percent;
        int wanders = 0;
        for (int walk = 0; walk < 20; ++walk)
        {
            // Each walk gets a different target, from (-6, 7) to (3.5, 1.3), because a repeated
            // one would be ignored and leave the previous queue in place.
            noise->MoveToTarget({-6.0f + 0.5f * walk, 0.0f, 7.0f - 0.3f * walk}, c.withoutNoise);
            // A walk without noise has to leave this queue empty. The third case depends on it, as
            // it follows 20 wandering walks on the same mover.
            wanders += noise->arrPathNoise.empty() ? 0 : 1;
        }
        EXPECT_EQ(wanders, c.expectedWanders) << "percent " << c.percent << ", without noise " << c.withoutNoise;
    }
}

TEST_F(NavMoverTest, ShortSegmentsGetNoDetourAndLongOnesAllGoToTheWalksOneSide)
{
    engine::NavMeshPath path;
    path.corners = {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}};
    // The limit is compared with squared lengths: (1,0,0) gives 1 and (1,0,1) gives 1 + 1 = 2, and
    // equality is not enough for a detour.
    noise->checkCanDrawBonus = 2.0f;
    noise->GeneratePath(path);
    EXPECT_EQ(noise->arrPathNoise, path.corners) << "squared lengths 1 and 2 are not above 2";
    EXPECT_EQ(noise->lastDestination, path.corners.back());

    // Four segments of 8 m, each with a squared length of 64, so all of them qualify. The queue
    // holds the first corner plus three points per segment, 1 + 4 * 3 = 13. For segment i, index
    // 3i - 2 is the detour's start, 3i - 1 its turned point and 3i the segment's end.
    path.corners = {{-8, 0, -8}, {-8, 0, 0}, {0, 0, 0}, {0, 0, 8}, {8, 0, 8}};
    int sides[2] = {0, 0};
    for (int walk = 0; walk < 12; ++walk)
    {
        // GeneratePath is called directly here and not through MoveToTarget, so the test empties
        // the previous walk's queue itself.
        noise->generatedPath.clear();
        noise->GeneratePath(path);
        // On open floor each long segment queues its start, the detour (start, turned midpoint), its end.
        ASSERT_EQ(noise->arrPathNoise.size(), 13u);
        std::vector<int> walkSides;
        for (size_t i = 1; i < path.corners.size(); ++i)
        {
            EXPECT_LT(FlatDistance(noise->arrPathNoise[3 * i - 2], path.corners[i - 1]), 1e-4f);
            walkSides.push_back(Side(path.corners[i - 1], path.corners[i], noise->arrPathNoise[3 * i - 1]));
        }
        ASSERT_EQ(walkSides.size(), 4u) << "one detour per long segment";
        for (int side : walkSides)
        {
            EXPECT_EQ(side, walkSides.front()) << "walk " << walk;
        }
        ++sides[walkSides.front() > 0 ? 1 : 0];
    }
    // The side is drawn once per walk, so over twelve walks both must turn up. With an even draw
    // one side would be missing in only 2 of 4096 sequences, and the seed keeps the outcome
    // constant.
    EXPECT_GT(sides[0], 0);
    EXPECT_GT(sides[1], 0);
}

TEST_F(NavMoverTest, RightDetoursTurnByNegativeAnglesAndLeftOnesByPositive)
{
    // Equal limits leave the random angle a single possible value, so the result can be computed:
    // a 2 m way turned by 30 degrees ends 2 * sin 30 = 1 to the side and 2 * cos 30 = 1.73 ahead.
    noise->angleTuningMin = 30.0f;
    noise->angleTuningMax = 30.0f;
    // The second round would turn the wrong way if a right detour left its negated angle behind in
    // the mover's settings.
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        const std::vector<engine::Vector3> right = noise->NoisePoint({0, 0, 0}, {0, 0, 2}, true);
        ASSERT_FALSE(right.empty());
        EXPECT_NEAR(right.back().x, -1.0f, 0.05f) << "a turn of -30 degrees, also the second time";
        EXPECT_NEAR(right.back().z, std::sqrt(3.0f), 0.05f);
        const std::vector<engine::Vector3> left = noise->NoisePoint({0, 0, 0}, {0, 0, 2}, false);
        ASSERT_FALSE(left.empty());
        EXPECT_NEAR(left.back().x, 1.0f, 0.05f);
    }
    // The squared distance is 4, which is above 3.9 but not above 4.0, so the limit itself is
    // excluded.
    EXPECT_TRUE(NavMeshAgentMoveWithNoise::CheckCanSpawn({0, 0, 2}, {0, 0, 0}, 3.9f));
    EXPECT_FALSE(NavMeshAgentMoveWithNoise::CheckCanSpawn({0, 0, 2}, {0, 0, 0}, 4.0f));
}

TEST_F(NavMoverTest, AWanderingWalkFollowsItsQueueToTheTarget)
{
    noise->percentPlayWithNoise = 1.0f;
    noise->checkCanDrawBonus = 2.0f;
    const engine::Vector3 target{7.0f, 0.0f, 6.0f};
    noise->MoveToTarget(target, false);
    // A straight way across the open floor has just two corners, so a third point can only come
    // from a detour.
    ASSERT_GT(noise->arrPathNoise.size(), 2u) << "a detour on the long straight line";
    EXPECT_FALSE(noise->CheckAgentStopMove());
    ASSERT_GT(WalkUntilArrived(*noise), 0);
    // The queue is used up as the walker passes its points, and arrival counts only once nothing
    // is left in it.
    EXPECT_TRUE(noise->generatedPath.empty());
    EXPECT_LT(FlatDistance(walker->GetPosition(), target), 1e-3f);
    EXPECT_TRUE(noise->IsAgentOnNavMesh());
}

TEST_F(NavMoverTest, AMoverWithoutAnAgentSaysSoOnceAndEveryWalkEndsAtOnce)
{
    engine::Node& lost = engine.GetScenes().GetActiveScene().CreateNode("Lost");
    auto& mover = lost.AddComponent<NavMeshAgentMoveWithNoise>();
    mover.StartComponent(nullptr, nullptr);
    // Capturing starts after StartComponent, so the count covers only what the walk calls
    // themselves log.
    engine::LogCapture log;
    mover.MoveToTarget({1, 0, 1}, false);
    // The second order on the same mover must add no warning; the total of 2 is one from this
    // mover and one from the plain one.
    mover.MoveToTarget({2, 0, 1}, true);
    EXPECT_TRUE(mover.CheckAgentStopMove());
    auto& plain = lost.AddComponent<NavMeshAgentMoveSimple>();
    plain.MoveToTarget({1, 0, 1});
    EXPECT_TRUE(plain.CheckAgentStopMove());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "once per mover";
}

class UnbuiltMeshTest : public NavMoverTest
{
protected:
    UnbuiltMeshTest() : NavMoverTest(false) {}
};

TEST_F(UnbuiltMeshTest, ANoisyWalkEndsAsArrivedAndAPlainOneTakesTheTargetItself)
{
    noise->percentPlayWithNoise = 1.0f;
    const engine::Vector3 target{3.0f, 0.0f, 4.0f};
    noise->MoveToTarget(target, false);
    // Without a mesh there is no path to follow. Reporting arrival at once lets a task that polls
    // this test go on instead of waiting for a walk that can't begin.
    EXPECT_TRUE(noise->CheckAgentStopMove());

    // The walk without noise takes another route through the mover: it stores the raw target even
    // though the agent finds no path to it.
    noise->MoveToTarget({4.0f, 0.0f, 4.0f}, true);
    EXPECT_EQ(noise->lastDestination, engine::Vector3(4.0f, 0.0f, 4.0f));
    EXPECT_FALSE(agent->HasPath());
    simple->MoveToTarget(target);
    EXPECT_EQ(simple->lastDestination, target);
    // Polling has to run through without a mesh; whether the walker counts as arrived is left
    // open.
    WalkUntilArrived(*simple, 3);
}

TEST(NavMoverConfigTest, TheAuthoredConfigurationsReachTheAgentAndTheMover)
{
    engine::Engine engine({.assetsDir = BOXGYM_ASSETS_DIR});
    engine::Log::SetEcho(false);
    auto& library = engine.GetService<VAssetLibrary>();
    RegisterGymAssets(library);
    auto* store = library.Get<NavMeshAgentConfigAsset>("nav_agent_config_store");
    auto* random = library.Get<NavMeshAgentConfigAsset>("nav_agent_config_random");
    auto* noiseConfig = library.Get<NavMeshPathNoiseConfigAsset>("nav_path_noise_config");
    ASSERT_NE(store, nullptr);
    ASSERT_NE(random, nullptr);
    ASSERT_NE(noiseConfig, nullptr);

    engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Customer");
    auto& agent = node.AddComponent<engine::NavMeshAgent>();
    store->PushConfigToAgent(agent);
    // Speed is compared with the default of the configuration type, whereas the values below are
    // the literal numbers expected from the asset.
    const NavMeshAgentConfig defaults;
    EXPECT_EQ(agent.speed, defaults.speed);
    EXPECT_EQ(agent.angularSpeed, 120.0f);
    EXPECT_EQ(agent.acceleration, 20.0f);
    EXPECT_EQ(agent.radius, 0.5f);
    EXPECT_EQ(agent.height, 1.3f);
    EXPECT_EQ(agent.avoidancePriority, 0);
    EXPECT_EQ(agent.obstacleAvoidanceType, engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance)
        << "customers avoid each other at low quality";

    auto& mover = node.AddComponent<NavMeshAgentMoveWithNoise>();
    // Reading the mover before and after the push proves that the asset took effect: the maximum
    // angle goes from 50 to 60 and the noise share from 0.75 to 0.65.
    EXPECT_EQ(mover.angleTuningMax, 50.0f) << "the mover's own default until a configuration is pushed";
    EXPECT_EQ(mover.percentPlayWithNoise, 0.75f);
    noiseConfig->PushConfigToAgent(mover);
    EXPECT_EQ(mover.angleTuningMin, 20.0f);
    EXPECT_EQ(mover.angleTuningMax, 60.0f);
    EXPECT_EQ(mover.distanceCheck, 1.0f);
    EXPECT_EQ(mover.checkCanDrawBonus, 2.0f);
    EXPECT_EQ(mover.percentPlayWithNoise, 0.65f);
}

} // namespace
} // namespace game::test

/*
 * Walks agents over small nav meshes built from test templates and checks where they end up. The
 * fixture loads a template and builds its surface, then spawns agents as nodes of the active
 * scene. A test sets destinations and runs frames until the paths are gone. Arrival must be exact,
 * with no remaining speed, while avoidance keeps bodies apart on the way. Other cases cover
 * stopping, disabling, teleporting, goals out of reach, and surfaces that are built late or
 * rebuilt under a walking agent.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine
{
namespace
{

constexpr double kStep = 1.0 / 60.0;

class NavAgentTest : public ::testing::Test
{
protected:
    // The nav types are registered before any test calls Load, so that the components named in the
    // templates can be created.
    NavAgentTest() : engine({.assetsDir = NAV_TEST_DATA}) { RegisterNavTypes(engine.GetTypes()); }

    NavMeshSurface& Load(const char* templateId)
    {
        Node* root = engine.Instantiate(templateId, nullptr);
        // ASSERT macros return without a value, so they cannot be used in a function that returns
        // a reference; EXPECT is used instead.
        EXPECT_NE(root, nullptr);
        NavMeshSurface* surface = root->GetComponent<NavMeshSurface>();
        EXPECT_TRUE(surface->BuildNavMesh()) << surface->LastBuildError();
        return *surface;
    }

    NavMeshAgent& Spawn(Vector3 position, const char* name = "agent")
    {
        Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        // The position is set before the component is added, because the agent looks for the
        // surface beneath it as soon as it is enabled.
        node.SetPosition(position);
        NavMeshAgent& agent = node.AddComponent<NavMeshAgent>();
        agent.speed = 5.0f;
        agent.acceleration = 20.0f;
        return agent;
    }

    /// Steps until every agent has arrived or the time is up; returns the frames stepped.
    int RunUntilArrived(const std::vector<NavMeshAgent*>& agents, double seconds, float* closest = nullptr)
    {
        int frames = 0;
        // The limit is simulated time: 10 s at 1/60 s a frame gives about 600 frames. Paths are
        // checked before each step, so a group already at rest takes no frames.
        for (; frames < seconds / kStep; ++frames)
        {
            bool moving = false;
            for (NavMeshAgent* agent : agents)
            {
                moving = moving || agent->HasPath();
            }
            if (!moving)
            {
                break;
            }
            engine.RunFrame(kStep);
            for (size_t i = 0; closest && i < agents.size(); ++i)
            {
                // Starting at i + 1 visits each pair once. The distance is only ever lowered, so
                // the caller must pass in a large starting value.
                for (size_t j = i + 1; j < agents.size(); ++j)
                {
                    *closest =
                        std::min(*closest, glm::distance(agents[i]->GetNextPosition(), agents[j]->GetNextPosition()));
                }
            }
        }
        return frames;
    }

    Engine engine;
};

void ExpectExactArrival(const NavMeshAgent& agent)
{
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    // Exact, not approximate: the customers' tasks compare these with ==.
    EXPECT_TRUE(agent.GetNextPosition() == agent.GetDestination());
    EXPECT_TRUE(agent.GetVelocity() == Vector3(0.0f));
    // The node sits baseOffset above the agent's point on the surface, so the offset is added
    // before comparing.
    EXPECT_TRUE(agent.GetNode().GetPosition() == agent.GetDestination() + Vector3(0.0f, agent.baseOffset, 0.0f));
}

TEST_F(NavAgentTest, EnableSnapsOntoTheSurface)
{
    Load("nav_flat_floor");
    // Starts 0.8 above the floor, near enough to be pulled down onto it. The height check leaves
    // 0.2 because the built mesh need not lie exactly at floor level.
    NavMeshAgent& agent = Spawn({1.0f, 0.8f, 1.0f});
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetNode().GetPosition().y, 0.0f, 0.2f);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavAgentTest, WalksAroundTheBoxAndArrivesExactly)
{
    Load("nav_floor_with_box");
    // Start and goal lie on opposite sides of the box, and the straight line between them runs
    // through it.
    NavMeshAgent& agent = Spawn({-4.0f, 0.0f, 0.2f});
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, -0.2f}));
    EXPECT_TRUE(agent.HasPath());
    int frames = 0;
    bool touchedBox = false;
    // The frame bound of 600, ten seconds, ends the loop if the agent never arrives;
    // ExpectExactArrival then fails on the path that is left.
    while (agent.HasPath() && frames++ < 600)
    {
        engine.RunFrame(kStep);
        const Vector3 p = agent.GetNextPosition();
        touchedBox = touchedBox || (std::abs(p.x) < 1.5f && std::abs(p.z) < 1.5f);
    }
    EXPECT_FALSE(touchedBox);
    ExpectExactArrival(agent);
    EXPECT_NEAR(agent.GetDestination().x, 4.0f, 0.2f);
}

TEST_F(NavAgentTest, AGoalAtTheFootOfAWallCountsAsReachedWhenTheCrowdStopsShortOfIt)
{
    // The crowd's avoidance keeps a walker its own radius from the surface's edge; with a radius wider
    // than the one the surface was built for, a goal at the edge would be walked toward for ever.
    Load("nav_floor_with_box");
    NavMeshAgent& agent = Spawn({-5.0f, 0.0f, 0.0f});
    // The radius is 0.3 wider than the one the surface was built for, which makes the edge
    // unreachable for the crowd.
    agent.radius = NavSystem::Get().GetAgentType(agent.agentTypeID).agentRadius + 0.3f;
    agent.obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
    engine.RunFrame(kStep);
    ASSERT_TRUE(agent.SetDestination({-1.0f, 0.0f, 0.0f}));
    // Read back from the agent, since SetDestination can move the requested point onto the
    // surface.
    const Vector3 goal = agent.GetDestination();
    RunUntilArrived({&agent}, 10.0);
    EXPECT_FALSE(agent.HasPath());
    // The agent cannot stand on the goal here, so being within two radii of it counts as arrived
    // and exactness is not asked for.
    EXPECT_LE(glm::distance(agent.GetNextPosition(), goal), 2.0f * agent.radius + 1e-3f);
}

TEST_F(NavAgentTest, SeveralAgentsArriveExactlyWithoutOverlapping)
{
    Load("nav_flat_floor");
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    for (int i = 0; i < 5; ++i)
    {
        // The lanes start at z -3, -1.5, 0, 1.5 and 3, and each target has the opposite z, so all
        // the paths cross near the middle.
        const float z = -3.0f + 1.5f * static_cast<float>(i);
        agents.push_back(&Spawn({-3.5f, 0.0f, z}));
        targets.push_back({3.5f, 0.0f, -z});
    }
    // Destinations are given in a second loop, once all the agents stand on the surface, so they
    // set off together.
    for (size_t i = 0; i < agents.size(); ++i)
    {
        ASSERT_TRUE(agents[i]->SetDestination(targets[i]));
    }
    float closest = 100.0f;
    RunUntilArrived(agents, 20.0, &closest);
    for (NavMeshAgent* agent : agents)
    {
        ExpectExactArrival(*agent);
    }
    // Crossing paths: avoidance keeps bodies (radius 0.5) from sinking far into each other.
    EXPECT_GT(closest, 0.7f);
    // Standing agents are not pushed off their destinations by later ones.
    for (int i = 0; i < 30; ++i)
    {
        engine.RunFrame(kStep);
    }
    for (NavMeshAgent* agent : agents)
    {
        ExpectExactArrival(*agent);
    }
}

// Four agents in different states share one surface: one walks, one stands in its way without a
// path, one has a path but is stopped, and one is disabled after getting a path. Only the first
// may count as walked.
TEST_F(NavAgentTest, OnlyWalkingAgentsCostCrowdWorkAndStandingOnesAreNotPushed)
{
    NavMeshSurface& surface = Load("nav_flat_floor");
    NavMeshAgent& walker = Spawn({-3.5f, 0.0f, -2.0f}, "walker");
    NavMeshAgent& inTheWay = Spawn({0.0f, 0.0f, -2.0f}, "inTheWay");
    NavMeshAgent& stopped = Spawn({-3.5f, 0.0f, 1.0f}, "stopped");
    NavMeshAgent& disabled = Spawn({-3.5f, 0.0f, 3.0f}, "disabled");
    ASSERT_TRUE(walker.SetDestination({3.5f, 0.0f, -2.0f}));
    ASSERT_TRUE(stopped.SetDestination({3.5f, 0.0f, 1.0f}));
    ASSERT_TRUE(disabled.SetDestination({3.5f, 0.0f, 3.0f}));
    stopped.SetIsStopped(true);
    disabled.SetEnabled(false);
    // Both positions are taken before the first frame, so later comparisons catch even the
    // smallest push.
    const Vector3 held = stopped.GetNextPosition();
    const Vector3 standing = inTheWay.GetNextPosition();

    engine.RunFrame(kStep);
    EXPECT_EQ(surface.GetWalkedAgentCount(), 1);
    float closest = 100.0f;
    // The standing agent has no path and does not prolong the run; it is in the list so that its
    // distance to the walker is measured.
    RunUntilArrived({&walker, &inTheWay}, 10.0, &closest);
    ExpectExactArrival(walker);
    EXPECT_GT(closest, 0.7f);
    EXPECT_TRUE(stopped.HasPath());
    EXPECT_TRUE(stopped.GetNextPosition() == held);
    EXPECT_TRUE(stopped.GetVelocity() == Vector3(0.0f));
    EXPECT_TRUE(inTheWay.GetNextPosition() == standing);

    engine.RunFrame(kStep);
    // With the walker arrived the count falls to 0 although the stopped agent still has a path;
    // letting that one go brings it back to 1.
    EXPECT_EQ(surface.GetWalkedAgentCount(), 0);
    stopped.SetIsStopped(false);
    engine.RunFrame(kStep);
    EXPECT_EQ(surface.GetWalkedAgentCount(), 1);
}

TEST_F(NavAgentTest, UnreachableTargetEndsAtTheNearestReachablePoint)
{
    Load("nav_flat_floor");
    NavMeshAgent& agent = Spawn({0.0f, 0.0f, 0.0f});
    // The goal at x 20 lies off the floor. The call still succeeds, but the path is partial and
    // the destination becomes the nearest point that can be reached, which the agent then meets
    // exactly.
    ASSERT_TRUE(agent.SetDestination({20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.GetPathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(agent.GetDestination().x, 5.0f);
    RunUntilArrived({&agent}, 10.0);
    ExpectExactArrival(agent);
}

TEST_F(NavAgentTest, RefusesWhileDisabledOrOffTheSurface)
{
    Load("nav_flat_floor");
    // Capture starts before Spawn because the message is logged while the component is being
    // added.
    LogCapture log;
    NavMeshAgent& far = Spawn({50.0f, 0.0f, 50.0f});
    EXPECT_FALSE(far.IsOnNavMesh());
    EXPECT_TRUE(log.ContainsText("Failed to create agent because it is not close enough to the NavMesh"));
    EXPECT_FALSE(far.SetDestination({0.0f, 0.0f, 0.0f}));

    NavMeshAgent& agent = Spawn({0.0f, 0.0f, 0.0f});
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    // Disabling drops the path as well, unlike SetIsStopped, which keeps it.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavAgentTest, StopKeepsThePathAndResetPathClearsIt)
{
    Load("nav_flat_floor");
    NavMeshAgent& agent = Spawn({-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 0.0f}));
    // Ten frames bring the agent up to some speed, so the stop has a real velocity to clear.
    for (int i = 0; i < 10; ++i)
    {
        engine.RunFrame(kStep);
    }
    agent.SetIsStopped(true);
    // Read right after the stop with no frame between, so any sliding afterwards would show.
    const Vector3 held = agent.GetNextPosition();
    for (int i = 0; i < 10; ++i)
    {
        engine.RunFrame(kStep);
    }
    EXPECT_TRUE(agent.HasPath());
    EXPECT_TRUE(agent.GetNextPosition() == held);
    EXPECT_TRUE(agent.GetVelocity() == Vector3(0.0f));
    agent.SetIsStopped(false);
    RunUntilArrived({&agent}, 5.0);
    ExpectExactArrival(agent);

    ASSERT_TRUE(agent.SetDestination({-3.0f, 0.0f, 0.0f}));
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavAgentTest, RebuildAfterTheObstacleMovesOpensTheStraightWay)
{
    NavMeshSurface& surface = Load("nav_floor_with_box");
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, kAllAreas, path));
    // A straight path has two corners, its start and its end; a third means that it bends around
    // the box.
    EXPECT_GT(path.corners.size(), 2u);

    NavMeshAgent& agent = Spawn({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    // One frame sets the agent walking, so the rebuild below happens under an agent that is on its
    // way.
    engine.RunFrame(kStep);

    Node* box = surface.GetNode().Find("Box");
    box->SetPosition({0.0f, 1.0f, 4.5f});
    // Moving the box alone does not change the mesh; the surface has to be built again before
    // paths can use the freed floor.
    ASSERT_TRUE(surface.BuildNavMesh());
    ASSERT_TRUE(NavMesh::CalculatePath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, kAllAreas, path));
    // The same path object is reused, so the call must replace the old corners and not add to
    // them.
    EXPECT_EQ(path.corners.size(), 2u);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    // The walking agent carries over to the new mesh and still arrives.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.HasPath());
    RunUntilArrived({&agent}, 10.0);
    ExpectExactArrival(agent);
}

TEST_F(NavAgentTest, MovingTheNodeFromOutsideTeleportsTheAgent)
{
    Load("nav_flat_floor");
    NavMeshAgent& agent = Spawn({0.0f, 0.0f, 0.0f});
    // Writes to the node behind the agent's back. On the next frame the agent takes over that
    // position instead of putting the node back where it was.
    agent.GetNode().SetPosition({2.0f, 0.0f, -2.0f});
    engine.RunFrame(kStep);
    EXPECT_NEAR(agent.GetNextPosition().x, 2.0f, 0.05f);
    EXPECT_NEAR(agent.GetNextPosition().z, -2.0f, 0.05f);
}

TEST_F(NavAgentTest, AgentsWaitingForTheirSurfaceGetOnItWhenBuilt)
{
    // Spawned before any surface exists, so the agent starts off the mesh. Building the surface
    // picks it up at once, without a frame in between, and it can take a destination straight
    // away.
    NavMeshAgent& agent = Spawn({1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(agent.IsOnNavMesh());
    Load("nav_flat_floor");
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({-1.0f, 0.0f, -1.0f}));
}

} // namespace
} // namespace engine

/*
 * Checks that a component on a scene node drives the engine's behavior trees once per frame and
 * can hold them without stopping the frame itself.
 */
#include "gym/BehaviorManagerNutshell.h"

#include "gym/GymTreeTypes.h"
#include "tests/engine/bt/TestTasks.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using engine::testing::gEvents;
using engine::testing::Joined;
using engine::testing::Leaf;
using engine::testing::Parent;

// Counts frames independently of the trees, so a paused tree can be told from a stopped engine.
class FrameCounter : public engine::Behaviour
{
public:
    int frames = 0;

    void Update() override { ++frames; }
};

class BehaviorManagerNutshellTest : public engine::testing::TreeTest
{
protected:
    BehaviorManagerNutshellTest()
    {
        RegisterGymTreeTypes(_engine);
        engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("BehaviorManager");
        _nutshell = &node.AddComponent<BehaviorManagerNutshell>();
        // Reads the fixture's flag at each call, so a test can pause and resume between frames.
        _nutshell->togglePauseBehaviorManagerUpdate = [this] { return _paused; };
        _counter = &node.AddComponent<FrameCounter>();
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine.RunFrame(1.0 / 60.0);
        }
    }

    bool _paused = false;
    BehaviorManagerNutshell* _nutshell = nullptr;
    FrameCounter* _counter = nullptr;
};

TEST_F(BehaviorManagerNutshellTest, TicksEveryTreeOncePerFrame)
{
    MakeTree(Leaf("a", "RRRS"), "CustomerA");
    MakeTree(Leaf("b", "RS"), "CustomerB");
    RunFrames(3);
    // Frames 1 and 2 tick both trees. b ends with S in frame 2, so frame 3 ticks only a.
    EXPECT_EQ(Joined(gEvents, "="), "a=R b=R a=R b=S a=R");
    // One per frame, not one per tree.
    EXPECT_EQ(Manager().GetTickCount(), 3);
}

TEST_F(BehaviorManagerNutshellTest, PauseSwitchStopsEveryTreeButNotTheFrameUpdates)
{
    MakeTree(Parent("Sequence", {Leaf("a", "R")}));
    RunFrames(1);
    _paused = true;
    RunFrames(4);
    EXPECT_EQ(Joined(gEvents, "="), "a=R");
    // One frame before the pause and four during it, while the tree ran only once.
    EXPECT_EQ(_counter->frames, 5);
    _paused = false;
    RunFrames(1);
    EXPECT_EQ(Joined(gEvents, "="), "a=R a=R");
}

TEST_F(BehaviorManagerNutshellTest, SurvivesSceneLoads)
{
    // The fixture created the node in the active scene, so the component must have moved it here.
    EXPECT_EQ(_nutshell->GetNode().GetScene(), &_engine.GetScenes().GetKeepAliveScene());
    EXPECT_EQ(_nutshell->behaviorManager, &Manager());
}

} // namespace
} // namespace game

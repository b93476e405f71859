/*
 * Pins down the order in which the engine calls component hooks, and what destroying, throwing,
 * spawning and reparenting do to nodes. Most tests attach Recorder components, which append their
 * label and hook name to the shared gCalls, run one or two frames and compare the list with the
 * expected order. Since that list is shared, a test that compares it clears it first, sometimes
 * again after the set-up to drop calls it isn't about.
 */
#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine
{
namespace
{

std::vector<std::string> gCalls;

// On an active node Awake and OnEnable run inside AddComponent, before the caller can change the
// label, so those two are logged as "r" even when a label is assigned straight afterwards.
class Recorder : public Behaviour
{
public:
    std::string label = "r";

    void Awake() override { gCalls.push_back(label + ".Awake"); }

    void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }

    void Start() override { gCalls.push_back(label + ".Start"); }

    void Update() override { gCalls.push_back(label + ".Update"); }

    void LateUpdate() override { gCalls.push_back(label + ".LateUpdate"); }

    void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }

    void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
};

// `act` receives a node whose Recorder has already been added. It is a plain function pointer, so
// the lambdas can't capture and must work through their arguments. `expected` is the whole log
// since the last clear, not just a part of it.
struct LifecycleCase
{
    const char* name;
    void (*act)(Engine& engine, Node& node, Recorder& recorder);
    std::vector<std::string> expected;
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase>
{};

TEST_P(LifecycleTest, HooksRunInOrder)
{
    Engine engine;
    // Cleared before the component is added, so that its Awake and OnEnable are part of the
    // comparison.
    gCalls.clear();
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("n");
    Recorder& recorder = node.AddComponent<Recorder>();
    GetParam().act(engine, node, recorder);
    EXPECT_EQ(gCalls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    LifecycleTest,
    ::testing::Values(
        LifecycleCase{
            "AddThenFrame",
            [](Engine& e, Node&, Recorder&) { e.RunFrame(1.0 / 60); },
            {"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}},
        LifecycleCase{
            "DeactivateBeforeStart",
            [](Engine& e, Node& n, Recorder&) {
                // Start waits for a frame in which the node is active, so the first frame logs
                // nothing. Reactivating repeats OnEnable but not Awake.
                n.SetActive(false);
                e.RunFrame(1.0 / 60);
                n.SetActive(true);
                e.RunFrame(1.0 / 60);
            },
            {"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}},
        LifecycleCase{
            "DisabledBehaviourSkipsUpdates",
            [](Engine& e, Node&, Recorder& r) {
                e.RunFrame(1.0 / 60);
                // Drops the first frame's calls, leaving only what disabling causes: OnDisable at
                // once and no updates in the next frame.
                gCalls.clear();
                r.SetEnabled(false);
                e.RunFrame(1.0 / 60);
            },
            {"r.OnDisable"}},
        LifecycleCase{
            "DestroyIsDeferredToFrameEnd",
            [](Engine& e, Node& n, Recorder&) {
                e.RunFrame(1.0 / 60);
                gCalls.clear();
                // The node is only marked here. It still gets Update and LateUpdate in the coming
                // frame, and OnDisable and OnDestroy follow at that frame's end.
                e.Destroy(&n);
                gCalls.push_back("after Destroy");
                e.RunFrame(1.0 / 60);
            },
            {"after Destroy", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
        LifecycleCase{
            "InactiveParentDelaysAwake",
            [](Engine& e, Node& n, Recorder&) {
                Node& child = n.CreateChild("c");
                // Switched off before the child gets its component, so Awake is held back and the
                // label "c" is set in time to show in it. Activation then runs the hooks
                // immediately, parent before child; no frame follows, so no Start is expected.
                n.SetActive(false);
                gCalls.clear();
                child.AddComponent<Recorder>().label = "c";
                e.RunFrame(1.0 / 60);
                gCalls.push_back("activate");
                n.SetActive(true);
            },
            {"activate", "r.OnEnable", "c.Awake", "c.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineTest, RefReadsNullOnceTargetIsDestroyed)
{
    Engine engine;
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("n");
    Ref<Node> nodeRef(node);
    Ref<Recorder> componentRef(node.AddComponent<Recorder>());
    // A reference to the base class made from one to the derived class must follow the same
    // component and empty along with it.
    Ref<Component> baseRef = componentRef;
    engine.Destroy(&node);
    EXPECT_TRUE(nodeRef) << "a pending destroy still reads as the object until the frame ends";
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(nodeRef.IsStale());
    EXPECT_EQ(nodeRef, nullptr);
}

TEST(EngineTest, ThrowingUpdateIsLoggedAndOthersStillRun)
{
    struct Thrower : Behaviour
    {
        void Update() override { throw std::runtime_error("boom"); }
    };

    Engine engine;
    Log::SetEcho(false);
    gCalls.clear();
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("n");
    node.AddComponent<Thrower>();
    node.AddComponent<Recorder>();
    // The error count is a running total for the process, so only the difference is meaningful.
    int errorsBefore = Log::ErrorCount();
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    // The Recorder comes after the Thrower on the same node, so it would be missed if the
    // exception ended the pass.
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.Update"), gCalls.end());
}

TEST(EngineTest, AComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame)
{
    struct Spawner : Behaviour
    {
        void Update() override
        {
            // Spawns only once; otherwise the second frame would add another child and its calls
            // to the log.
            if (!spawned)
            {
                spawned = true;
                GetNode().CreateChild("late").AddComponent<Recorder>();
                gCalls.push_back("spawned");
            }
        }

        bool spawned = false;
    };

    Engine engine;
    gCalls.clear();
    engine.GetScenes().GetActiveScene().CreateNode("n").AddComponent<Spawner>();
    engine.RunFrame(1.0 / 60);
    gCalls.push_back("frame");
    engine.RunFrame(1.0 / 60);
    // Awake and OnEnable come before "spawned" because they run inside AddComponent. Start and
    // Update wait for the second frame, although the first frame's update pass was still under
    // way.
    EXPECT_EQ(
        gCalls,
        (std::vector<std::string>{"r.Awake", "r.OnEnable", "spawned", "frame", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Only the hooks a class overrides are visited; a grandchild class inherits its parent's overrides.
struct OnlyLate : Behaviour
{
    void LateUpdate() override { gCalls.push_back("late"); }
};

struct InheritsLate : OnlyLate
{};

struct AddsUpdate : InheritsLate
{
    void Update() override { gCalls.push_back("update"); }
};

static_assert(Component::HooksOf<Behaviour>() == 0);
static_assert(Component::HooksOf<OnlyLate>() == Component::kLateUpdateHook);
static_assert(Component::HooksOf<InheritsLate>() == Component::kLateUpdateHook);
// Takes LateUpdate from OnlyLate, two levels up, and adds Update; the two together are all the
// hooks there are.
static_assert(Component::HooksOf<AddsUpdate>() == Component::kAllHooks);

TEST(EngineTest, HooksOverriddenInASubclassOfASubclassRun)
{
    Engine engine;
    // Needed only for the creation by name below; AddComponent with the type as template argument
    // works for AddsUpdate without registration.
    engine.GetTypes().Register<InheritsLate>("InheritsLate");
    gCalls.clear();
    Scene& scene = engine.GetScenes().GetActiveScene();
    scene.CreateNode("a").AddComponent<InheritsLate>();
    scene.CreateNode("b").AddComponent<AddsUpdate>();
    // Made by name, as authored scenes make them.
    scene.CreateNode("c").AddComponent(engine.GetTypes().CreateComponent("InheritsLate"));
    engine.RunFrame(1.0 / 60);
    // The update pass finishes on every node before the late pass starts, so the single "update"
    // from b comes ahead of the "late" from a, b and c.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update", "late", "late", "late"}));
}

TEST(EngineTest, EveryThrowingHookOfAPassIsLoggedAndTheRestRun)
{
    struct Thrower : Behaviour
    {
        void Update() override { throw std::runtime_error("boom"); }

        // Throws an int, which is not a std::exception and has no message, so the log line checked
        // below stops at "threw".
        void LateUpdate() override { throw 7; }
    };

    Engine engine;
    Log::SetEcho(false);
    gCalls.clear();
    Scene& scene = engine.GetScenes().GetActiveScene();
    scene.CreateNode("t1").AddComponent<Thrower>();
    scene.CreateNode("r1").AddComponent<Recorder>().label = "a";
    scene.CreateNode("t2").AddComponent<Thrower>();
    scene.CreateNode("r2").AddComponent<Recorder>().label = "b";
    LogCapture log;
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(log.ContainsText("Update of a component on 't2' threw: boom"));
    EXPECT_TRUE(log.ContainsText("LateUpdate of a component on 't1' threw"));
    // Looks at the last four entries only, skipping Awake, OnEnable and Start. Both recorders must
    // run in both passes, although a thrower precedes each of them.
    EXPECT_EQ(
        std::vector<std::string>(gCalls.end() - 4, gCalls.end()),
        (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(EngineTest, DestroyingManyRootsInOneFrameKeepsTheOthersInOrder)
{
    Engine engine;
    Scene& scene = engine.GetScenes().GetActiveScene();
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < 200; ++i)
    {
        Node& node = scene.CreateNode(std::to_string(i));
        node.CreateChild("child").AddComponent<Recorder>();
        nodes.emplace_back(node);
    }
    // Every third root, a child of another root, and a root together with its child.
    for (int i = 0; i < 200; i += 3)
    {
        // The indices 0, 3, ..., 198 are 67 roots, which leaves 133 of the 200.
        engine.Destroy(nodes[i].Get());
    }
    engine.Destroy(nodes[1]->Find("child"));
    // Root 9 is already marked, but its child can still be found until the frame ends. The child
    // is thus marked both by itself and through its parent, and must be destroyed without trouble.
    engine.Destroy(nodes[9]->Find("child"));
    engine.RunFrame(1.0 / 60);
    ASSERT_EQ(scene.GetRootNodes().size(), 133u);
    for (size_t i = 0; i < scene.GetRootNodes().size(); ++i)
    {
        // The survivors are 1, 2, 4, 5, 7, 8 and so on, two from each group of three. For i = 4
        // this gives 2 * 3 + 0 + 1 = 7, and for i = 5 it gives 8.
        const int expected = static_cast<int>(i / 2 * 3 + i % 2 + 1);
        EXPECT_EQ(scene.GetRootNodes()[i]->GetName(), std::to_string(expected));
    }
    EXPECT_EQ(nodes[1]->GetChildCount(), 0u);
    EXPECT_FALSE(nodes[9]);
    // One Recorder for each of the 133 remaining roots, less the child taken from root 1.
    EXPECT_EQ(engine.CountActiveBehaviours(), 132u);
}

TEST(EngineTest, SetParentKeepsWorldPlacementWhenAsked)
{
    Engine engine;
    Scene& scene = engine.GetScenes().GetActiveScene();
    Node& parent = scene.CreateNode("p");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Node& child = scene.CreateNode("c");
    child.SetPosition({1, 2, 3});
    child.SetParent(&parent, true);
    EXPECT_TRUE(math::Approximately(child.GetPosition(), Vector3(1, 2, 3), 1e-4f));
    Node& other = scene.CreateNode("o");
    other.SetLocalPosition({0, 0, 1});
    other.SetParent(&parent, false);
    // Without keeping the world placement the local (0, 0, 1) stays as it is. The parent's yaw of
    // 90 turns it to +x, and 10 + 1 gives 11.
    EXPECT_TRUE(math::Approximately(other.GetPosition(), Vector3(11, 0, 0), 1e-4f));
    EXPECT_EQ(parent.GetChildCount(), 2u);
    EXPECT_EQ(scene.Find("p/c"), &child);
}

} // namespace
} // namespace engine

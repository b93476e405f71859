#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine
{
namespace
{

std::vector<std::string> gCalls;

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
                e.Destroy(&n);
                gCalls.push_back("after Destroy");
                e.RunFrame(1.0 / 60);
            },
            {"after Destroy", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
        LifecycleCase{
            "InactiveParentDelaysAwake",
            [](Engine& e, Node& n, Recorder&) {
                Node& child = n.CreateChild("c");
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
    int errorsBefore = Log::ErrorCount();
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.Update"), gCalls.end());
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
    EXPECT_TRUE(math::Approximately(other.GetPosition(), Vector3(11, 0, 0), 1e-4f));
    EXPECT_EQ(parent.GetChildCount(), 2u);
    EXPECT_EQ(scene.Find("p/c"), &child);
}

} // namespace
} // namespace engine

/*
 * Loads the developer scenes and checks what their probe components do. Tests start a probe with a
 * CMD_Debug_ command or a key, or let it run by itself, then step frames of 1/60 s and read the
 * result from nodes, components, the captured log or a written file. A log capture is created
 * before the scene loads, so that lines from its start are caught as well. The circle and arc
 * formulas are also tested as plain functions, without a scene.
 */
#include "DevWorld.h"
#include "devtools/AsyncTest.h"
#include "devtools/ChangeRef.h"
#include "devtools/CollectTypePrefabModule.h"
#include "devtools/DummyTestMove.h"
#include "devtools/EasyPoolTest.h"
#include "devtools/EnviromentsSpriteRenderer.h"
#include "devtools/Flock.h"
#include "devtools/Footage2.h"
#include "devtools/ParabolicTrajectory1.h"
#include "devtools/ParseToJson.h"
#include "devtools/TestCircle.h"
#include "devtools/TestEmoji.h"
#include "devtools/TestHoldButton.h"
#include "devtools/TestJump.h"
#include "devtools/TestLookAt.h"
#include "devtools/TestLoopChangeProperty.h"
#include "devtools/TestNumberCounter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace game::test
{
namespace
{

/// Loads a developer scene with the tools on and finds its nodes.
class ProbesTest : public testing::Test
{
protected:
    // Searches the loaded scenes in order and the keep-alive scene last; the first match wins.
    engine::Node* Find(const std::string& path) const
    {
        engine::SceneManager& scenes = world.engine.GetScenes();
        for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
        {
            if (engine::Node* node = scenes.GetSceneAt(i).Find(path))
            {
                return node;
            }
        }
        return scenes.GetKeepAliveScene().Find(path);
    }

    // A missing node is recorded as a failure, but a missing component just gives null. The check
    // that CollectTypePrefabModule has removed itself relies on that difference.
    template <class T>
    T* Get(const std::string& path) const
    {
        engine::Node* node = Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? node->GetComponent<T>() : nullptr;
    }

    // Holds the key for one frame and releases it for another, so the next call counts as a new
    // press. Each call therefore moves the world on by two frames.
    void Key(engine::KeyCode key)
    {
        auto& input = world.engine.GetService<engine::InputSystem>();
        input.InjectKey(key, true);
        world.Frames(1);
        input.InjectKey(key, false);
        world.Frames(1);
    }

    mutable DevWorld world;
};

class DevSceneTest : public testing::TestWithParam<const char*>
{};

TEST_P(DevSceneTest, LoadsAndRuns120FramesWithoutAnError)
{
    DevWorld world;
    // The error count is not tied to this world, so the test compares it with its value before the
    // load instead of with zero.
    const int errors = engine::Log::ErrorCount();
    ASSERT_TRUE(world.LoadScene(GetParam()));
    world.Frames(120);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_TRUE(world.engine.GetScenes().LastError().empty());
}

// Every name must be in the build list, since LoadScene fails on an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Scenes,
    DevSceneTest,
    testing::Values("ServiceDemo", "DevSchedulerPools", "DevNavigation", "DevAnimation", "DevUi", "DevEffects"));

TEST_F(ProbesTest, AsyncTestLogsItsCallsInReverseOrder)
{
    engine::LogCapture log;
    ASSERT_TRUE(world.LoadScene("DevSchedulerPools"));
    // 190 frames, a little over 3 s, for the probe to finish its 100 calls.
    world.Frames(60 * 2 + 70);
    const AsyncTest* test = Get<AsyncTest>("Probes/AsyncTest");
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->GetCalls().size(), 100u);
    // The first recorded call is 99 and the last is 0.
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(test->GetCalls()[i], 99 - i);
    }
    EXPECT_TRUE(log.ContainsText(" : call 99"));
}

TEST_F(ProbesTest, EasyPoolTestPlacesACubePerStepAndReturnsThemInTurn)
{
    ASSERT_TRUE(world.LoadScene("DevSchedulerPools"));
    world.Frames(2);
    engine::Node* owner = Find("Probes/EasyPoolTest");
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_EasyPoolTest_Test"));
    EXPECT_EQ(owner->GetComponent<EasyPoolTest>()->GetTaken(), 100);
    // Counts the copies that are still switched on, so one that has gone back to the pool drops
    // out.
    auto shown = [owner] {
        int active = 0;
        for (size_t i = 0; i < owner->GetChildCount(); ++i)
        {
            active += owner->GetChild(i)->IsActiveSelf() ? 1 : 0;
        }
        return active;
    };
    ASSERT_EQ(owner->GetChildCount(), 100u);
    // Copy i is placed at z = i.
    EXPECT_EQ(owner->GetChild(37)->GetLocalPosition(), (engine::Vector3{0, 0, 37}));
    world.Frames(1);
    EXPECT_EQ(shown(), 99) << "copy 0 goes back at once";
    world.Frames(60 * 5);
    // The checks fit copy i going back about i / 10 s after the start: copy 0 at once and about 50
    // copies by 5 s. The tolerance of 2 leaves room for frame rounding.
    EXPECT_NEAR(shown(), 50, 2) << "after 5 s about half are back";
    world.Frames(60 * 6);
    // By now 661 frames, about 11 s, have passed, and the last copy was due at about 9.9 s.
    EXPECT_EQ(shown(), 0);
}

// The angle is in degrees and the range is the radius; the expected point is for a circle around
// (1, 2, 3).
struct CircleCase
{
    float angle;
    float range;
    engine::Vector3 expected;
};

class TestCircleTest : public testing::TestWithParam<CircleCase>
{};

// The angle runs from +x towards +z and the height stays that of the centre. At 90 degrees and
// radius 1.5 the point is (1, 2, 3 + 1.5). The tolerance is needed because the float cosine of 90
// degrees is not exactly 0.
TEST_P(TestCircleTest, PutsTheTargetOnTheCircleAtTheAngle)
{
    const engine::Vector3 point = TestCircle::PointAt({1, 2, 3}, GetParam().range, GetParam().angle);
    EXPECT_NEAR(point.x, GetParam().expected.x, 1e-5);
    EXPECT_NEAR(point.y, GetParam().expected.y, 1e-5);
    EXPECT_NEAR(point.z, GetParam().expected.z, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Angles,
    TestCircleTest,
    testing::Values(
        CircleCase{0, 1.5f, {2.5f, 2, 3}},
        CircleCase{90, 1.5f, {1, 2, 4.5f}},
        CircleCase{180, 2, {-1, 2, 3}},
        CircleCase{270, 1, {1, 2, 2}}));

TEST_F(ProbesTest, TheNavigationSceneTurnsCirclesLooksAtAndStopsTheDummy)
{
    engine::LogCapture log;
    ASSERT_TRUE(world.LoadScene("DevNavigation"));
    world.Frames(10);
    // The orbiter sits at 45 degrees on the circle around (3, 0.3, -3).
    const engine::Vector3 orbiter = Find("Probes/Orbiter")->GetPosition();
    // 1.5 * cos(45 degrees) is about 1.061, so the orbiter is expected near x = 4.061 and z =
    // -1.939.
    EXPECT_NEAR(orbiter.x, 3 + 1.5f * std::cos(3.14159265f / 4), 1e-4);
    EXPECT_NEAR(orbiter.z, -3 + 1.5f * std::sin(3.14159265f / 4), 1e-4);
    // The look-at faces the target at (4, 0.3, 4) from (0, 0.5, -3), keeping its 10 degree tilt.
    const engine::Vector3 angles = Find("Probes/LookAt")->GetEulerAngles();
    // Yaw is measured from +z, so x comes first in atan2. The offset to the target is 4 in x and 4
    // - (-3) = 7 in z, about 29.7 degrees.
    EXPECT_NEAR(angles.y, std::atan2(4.0f, 7.0f) * 180.0f / 3.14159265f, 0.05);
    EXPECT_NEAR(angles.x, 10.0f, 0.05);

    auto* dummy = Get<DummyTestMove>("Probes/Dummy");
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->isOnNavMesh());
    EXPECT_TRUE(log.ContainsText("STOP!")) << "an idle agent is stopped";
    // The idle agent has already been stopped, so the arrival is checked against this count.
    const int stops = dummy->GetStops();
    Key(engine::KeyCode::O);
    EXPECT_TRUE(log.ContainsText("Move"));
    EXPECT_TRUE(dummy->hasPath());
    world.Frames(60 * 6);
    // Exactly one more: standing at the target afterwards must not count as further stops.
    EXPECT_EQ(dummy->GetStops(), stops + 1) << "stopped once it arrived";
    EXPECT_LT(glm::distance(Find("Probes/Dummy")->GetPosition(), Find("Probes/Target")->GetPosition()), 1.0f);
    Key(engine::KeyCode::L);
    EXPECT_TRUE(log.ContainsText("agent.autoBraking True"));
    EXPECT_EQ(dummy->PropertyLines().size(), 19u);
}

TEST_F(ProbesTest, FootageShowsOneRingLevelAtATime)
{
    engine::LogCapture log;
    ASSERT_TRUE(world.LoadScene("DevAnimation"));
    world.Frames(2);
    for (int level = 2; level <= 10; ++level)
    {
        ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_Footage2_ChangeBoxingRingLevel" + std::to_string(level)));
        // All ten rings are checked for each level, so a ring left on from the level before is
        // caught.
        for (int ring = 1; ring <= 10; ++ring)
        {
            // The two-digit format gives Ring02 and Ring10. The longest path has 27 characters,
            // which fits the buffer with its terminator.
            char path[32];
            std::snprintf(path, sizeof(path), "Probes/Footage/Rings/Ring%02d", ring);
            EXPECT_EQ(Find(path)->IsActiveSelf(), ring == level) << level << " " << ring;
        }
        // The logged index counts from 0, so level 5 logs 4.
        EXPECT_TRUE(log.ContainsText("Active index: " + std::to_string(level - 1)));
    }
    auto* ring = Get<engine::Animator>("Probes/Footage/RingAnimator");
    // The ring's animator stays off until the recording command enables it.
    EXPECT_FALSE(ring->IsEnabled());
    ApiSystem::Execute<bool>("CMD_Debug_Footage2_ButtonStartRecord");
    EXPECT_TRUE(ring->IsEnabled());
    ApiSystem::Execute<bool>("CMD_Debug_Footage2_EndBattle");
    // The animators need a frame to enter the states that the command asked for.
    world.Frames(1);
    EXPECT_TRUE(Get<engine::Animator>("Probes/Footage/Player")->GetCurrentAnimatorStateInfo(0).IsName("Victory1"));
    EXPECT_TRUE(Get<engine::Animator>("Probes/Footage/Enemy")->GetCurrentAnimatorStateInfo(0).IsName("Knocked Out"));
}

TEST_F(ProbesTest, TheJumpStartsOnItsClipEventAndTheArcLands)
{
    ASSERT_TRUE(world.LoadScene("DevAnimation"));
    world.Frames(2);
    ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_TestJump_ResetForJump3"));
    auto* jump = Get<TestJump>("Probes/Jumper");
    EXPECT_EQ(jump->selectedState, "Big Jump");
    EXPECT_FLOAT_EQ(Get<ParabolicTrajectory>("Probes/Jumper")->timeOfFlight, 1.3f);
    Key(engine::KeyCode::Space);
    // The flight begins at an event in the clip, not at the key press, so 3 s has to cover the
    // lead-in and the 1.3 s in the air.
    world.Frames(60 * 3);
    EXPECT_NEAR(Find("Probes/Jumper")->GetPosition().x, -1.0f, 1e-3) << "the jump flew to its end";

    // No command or key in this test starts the arc; it has been running since the scene loaded.
    auto* arc = Get<ParabolicTrajectory1>("Probes/Arc");
    EXPECT_TRUE(arc->IsDone()) << "downward gravity moves the early arc";
    EXPECT_NEAR(Find("Probes/Arc")->GetPosition().x, 2.0f, 1e-4);
}

TEST(ParabolicTrajectory1Test, TheArcRisesAndComesDownOnTheGravitysSize)
{
    // The result packs two values: x is the launch speed along each axis and y the flight time.
    // For a distance of 8 and gravity 9.81 the speed is sqrt(39.24), about 6.264, and the time 2 *
    // 6.264 / 9.81, about 1.277 s.
    const engine::Vector2 launch = ParabolicTrajectory1::Launch(8.0f, 9.81f);
    EXPECT_NEAR(launch.x, std::sqrt(8.0f * 9.81f * 0.5f), 1e-5);
    EXPECT_NEAR(launch.y, 2 * launch.x / 9.81f, 1e-5);
    // Halfway through the flight the point is midway, at x = 4, and at its highest: 39.24 / 19.62
    // = 2.
    const engine::Vector3 top = ParabolicTrajectory1::PointAt({0, 0, 0}, {8, 0, 0}, 9.81f, launch.y / 2);
    EXPECT_NEAR(top.x, 4.0f, 1e-4);
    EXPECT_NEAR(top.y, launch.x * launch.x / (2 * 9.81f), 1e-4);
    // Without gravity the flight time would be a division by zero, so PointAt gives the end point.
    EXPECT_EQ(ParabolicTrajectory1::PointAt({0, 0, 0}, {8, 0, 0}, 0.0f, 0.5f), (engine::Vector3{8, 0, 0}));
}

TEST_F(ProbesTest, TheUiProbesCountSortReplaceAndWrite)
{
    engine::LogCapture log;
    ASSERT_TRUE(world.LoadScene("DevUi"));
    world.Frames(10);
    auto* counter = Get<TestNumberCounter>("UI");
    EXPECT_GT(counter->number, 0.0);
    // The number is only bounded, by at most 1000 per frame over 10 frames. The label is therefore
    // compared with the conversion of whatever value the counter reached.
    EXPECT_LE(counter->number, 10 * 1000.0);
    EXPECT_EQ(
        Get<engine::ui::Text>("UI/Counter")->GetText(),
        SDK::GameUtilities::CurrenciesBaseOnNumber::ConvertForShort(counter->number));

    ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_TestLoopChangeProperty_TestFunction"));
    auto* sorter = Get<TestLoopChangeProperty>("Layers");
    // Turns a list into node names so that its content and order can be compared at once. It uses
    // each reference unchecked, so the listed nodes must still exist.
    auto names = [](const std::vector<engine::Ref<engine::Node>>& list) {
        std::vector<std::string> out;
        for (const auto& node : list)
        {
            out.push_back(node->GetName());
        }
        return out;
    };
    EXPECT_EQ(names(sorter->lstDebug), (std::vector<std::string>{"Dept", "Other", "Nested"}));
    EXPECT_EQ(names(sorter->lstDebugDefault), (std::vector<std::string>{"Dept", "Default", "Other", "Nested"}));
    EXPECT_EQ(names(sorter->lstDebugDept), (std::vector<std::string>{"Dept", "Nested"}));
    EXPECT_TRUE(log.ContainsText("Done"));

    ApiSystem::Execute<bool>("CMD_Debug_ChangeRef_Search");
    // Search has to come before Replace: the count covers the matches found while the old sprite
    // is still in place.
    EXPECT_EQ(Get<ChangeRef>("UI")->GetFound(), 3u);
    ApiSystem::Execute<bool>("CMD_Debug_ChangeRef_Replace");
    EXPECT_EQ(Get<engine::ui::Image>("UI/Icons/Icon1")->GetSprite(), "icon_settings");
    EXPECT_TRUE(log.ContainsText("Done Replace"));

    ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_ParseToJson_ParseCollectStringToJson"));
    // Elements are counted from 0, so [1] is the second of the three names read back from the file
    // below.
    EXPECT_TRUE(log.ContainsText("Element [1]: trainer"));
    // The file goes into the world's private data folder, which is deleted with the world.
    auto text = engine::AtomicFile::Read(world.dataDir / "Library" / "Zeqo" / "GVPInfo.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["list"], (nlohmann::json{"coach", "trainer", "manager"}));

    ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_CollectTypePrefabModule_DebugList"));
    EXPECT_TRUE(log.ContainsText("counterTxt - burstBtn - "));
    auto* module = Get<PrefabModule>("UI/Module");
    EXPECT_EQ(module->lstElement[0].componentType, "Text");
    EXPECT_EQ(module->lstElement[1].componentType, "Button");
    // The removal takes effect in the next frame. The element types were read from PrefabModule,
    // which stays on the node.
    world.Frames(1);
    EXPECT_EQ(Get<CollectTypePrefabModule>("UI/Module"), nullptr) << "it removes itself";

    auto* hold = Get<TestHoldButton>("UI");
    engine::ParticleSystem* burst = hold->Burst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetNode().GetParent(), Find("UI"));
    EXPECT_TRUE(burst->IsPlaying());
}

TEST_F(ProbesTest, TheEmojiSwingsOutAndBackAndTheEnvironmentClears)
{
    ASSERT_TRUE(world.LoadScene("DevEffects"));
    world.Frames(2);
    ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_TestEmoji_ShowTime"));
    auto* emoji = Get<TestEmoji>("Probes/Emoji");
    // Either emoji is accepted, so the test does not depend on which one was picked.
    EXPECT_TRUE(emoji->GetEmoji() == 0 || emoji->GetEmoji() == 1);
    engine::Node* node = Find("Probes/Emoji");
    EXPECT_EQ(node->GetLocalPosition(), (engine::Vector3{0, 0, 0}));
    // One swing takes about 2 s: 121 frames bring x to 1 and the next 120 bring it back to 0.
    world.Frames(121);
    EXPECT_NEAR(node->GetLocalPosition().x, 1.0f, 0.02);
    world.Frames(120);
    EXPECT_NEAR(node->GetLocalPosition().x, 0.0f, 0.02);
    world.Frames(60);
    // A second into the next swing x must lie between the two ends. The wide bounds avoid fixing
    // the exact easing.
    EXPECT_GT(node->GetLocalPosition().x, 0.2f) << "and out again";
    EXPECT_LT(node->GetLocalPosition().x, 0.99f);

    ASSERT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_EnviromentsSpriteRenderer_Clear"));
    // Lets the removal take effect. The search below passes true to include inactive nodes, so a
    // renderer that was merely hidden would still be found.
    world.Frames(1);
    EXPECT_TRUE(Find("Probes/Environment")->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    EXPECT_NE(Find("Probes/Floor")->GetComponent<engine::MeshRenderer>(), nullptr) << "only below its object";
}

TEST(FlockTest, MembersTurnTowardTheAverageByTheAllowedStep)
{
    DevWorld world;
    ASSERT_TRUE(world.LoadScene("DevSchedulerPools"));
    world.Frames(1);
    engine::Node* first = world.engine.GetScenes().GetActiveScene().Find("Probes/Flock1");
    ASSERT_NE(first, nullptr);
    auto* flock = first->GetComponent<Flock>();
    EXPECT_NEAR(flock->GetFlockDirection().y, 60.0f, 1e-3);
    // The largest turn allowed in the single frame that has run.
    const float step = flock->maxDirChangePerSec * world.engine.GetTime().DeltaTime();
    // The member starts at 30 degrees and the flock's average is 60, so after one frame it has
    // turned by the allowed step and not the whole way.
    EXPECT_NEAR(flock->GetTargetDirection().y, 30.0f + step, 1e-4);
}

} // namespace
} // namespace game::test

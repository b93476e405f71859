/*
 * Holds a pointer down on a button and checks when the hold component repeats its click, what ends
 * the hold and which effects it shows. A press starts the first wait, each repeat clicks the
 * button and shortens the next wait, and the button's own listener records the scene time. Time
 * passes only through the scene's steps, so expected clicks come from adding up the waits, with
 * some slack for frames. A shared flag saying that a view is shown must be true, or the hold ends.
 */
#include "presentation/HoldButton.h"

#include "PresentationTestScene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemManager.h"
#include "framework/EasyPool.h"
#include "framework/FrameworkComponents.h"
#include "presentation/GameUtilities.h"

#include <gtest/gtest.h>

#include <vector>

namespace game
{
namespace
{

using Scene = testing::PresentationTestScene;

class HoldButtonTest : public ::testing::Test
{
public:
    HoldButtonTest()
    {
        GlobalVA::hasViewIsShow()->SetValue(true);
        button.onClick.AddListener([this] { clicks.push_back(scene.Now()); });
    }

    void Press()
    {
        scene.ui.PointerDown(0, Scene::kOnButton);
        pressedAt = scene.Now();
    }

    // Member order matters: the button is made by the scene and the hold component is added to
    // that button, so the scene must be built first and destroyed last.
    Scene scene;
    engine::ui::Button& button = scene.MakeButton();
    HoldButton& hold = *GameUtilities::AddHoldButton(&button, true);
    std::vector<double> clicks;
    double pressedAt = 0.0;
};

TEST_F(HoldButtonTest, AddHoldButtonTakesTheAnimatorOnlyWhenAsked)
{
    EXPECT_TRUE(hold.btnAnimator);
    EXPECT_EQ(hold.GetButton(), &button);
    // A second call on the same button returns the component already there instead of adding
    // another.
    EXPECT_EQ(GameUtilities::AddHoldButton(&button, false), &hold);

    Scene other;
    engine::ui::Button& plain = other.MakeButton();
    HoldButton* withoutLooks = GameUtilities::AddHoldButton(&plain, false);
    ASSERT_NE(withoutLooks, nullptr);
    EXPECT_FALSE(withoutLooks->btnAnimator);
    EXPECT_EQ(GameUtilities::AddHoldButton(nullptr, true), nullptr);
}

TEST_F(HoldButtonTest, RepeatsSpeedUpToTheShortestDelay)
{
    Press();
    // The eight waits add up to about 1.47 s, so 1.6 s leaves room for repeats that land late.
    scene.StepSeconds(1.6);
    EXPECT_TRUE(hold.isPress());

    // Each wait is the one before x 0.7, never below 0.075 s; a repeat may land up to a frame late.
    const std::vector<double> delays = {0.45, 0.315, 0.2205, 0.15435, 0.108045, 0.0756315, 0.075, 0.075};
    ASSERT_GE(clicks.size(), delays.size());
    double previous = pressedAt;
    for (size_t i = 0; i < delays.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(clicks[i] - previous, delays[i] - 1e-5);
        EXPECT_LE(clicks[i] - previous, delays[i] + Scene::kFrame + 1e-5);
        previous = clicks[i];
    }
}

TEST_F(HoldButtonTest, HoldingOneSecondGivesThreeRepeats)
{
    Press();
    // The waits 0.45, 0.315 and 0.2205 put the repeats at 0.45, 0.765 and 0.9855 s. At 0.98 s the
    // third is still due and by 1.03 s it has come. The tolerance grows by a frame per repeat
    // because lateness adds up.
    scene.StepSeconds(0.98);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_NEAR(clicks[0] - pressedAt, 0.45, Scene::kFrame);
    EXPECT_NEAR(clicks[1] - pressedAt, 0.765, 2 * Scene::kFrame);
    scene.StepSeconds(0.05);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_NEAR(clicks[2] - pressedAt, 0.9855, 3 * Scene::kFrame);
}

TEST_F(HoldButtonTest, TheHoldEndsOnEachStopCondition)
{
    struct Case
    {
        const char* name;
        std::function<void(HoldButtonTest&)> stop;
        bool releaseClicks;
        bool stillPressed;
    };

    const std::vector<Case> cases = {
        {"finger lifted", [](HoldButtonTest& t) { t.scene.ui.PointerUp(0, Scene::kOnButton); }, true, false},
        {"pointer left", [](HoldButtonTest& t) { t.scene.ui.PointerMove(0, Scene::kOffButton); }, false, false},
        {"no view shown", [](HoldButtonTest&) { GlobalVA::hasViewIsShow()->SetValue(false); }, false, false},
        {"screen node closed", [](HoldButtonTest& t) { t.scene.canvas->GetNode().SetActive(false); }, false, false},
        {"cleared by the screen", [](HoldButtonTest& t) { t.hold.ClearStateButton(); }, false, false},
        {"disabled look", [](HoldButtonTest& t) { t.hold.SetStateDisable(); }, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so whatever the last one did is undone here: the closed node,
        // the cleared flag, the disabled look and a pointer that may still be down.
        scene.canvas->GetNode().SetActive(true);
        GlobalVA::hasViewIsShow()->SetValue(true);
        hold.SetStateNormal();
        scene.ui.PointerCancel(0);
        scene.Step();

        Press();
        // 0.6 s lies between the first repeat at 0.45 s and the second at 0.765 s, so exactly one
        // click comes before the stop.
        scene.StepSeconds(0.6);
        ASSERT_EQ(clicks.size(), 1u);
        // Each stop comes within the frame: the late update ends a hold whose view closed.
        c.stop(*this);
        scene.Step();
        EXPECT_EQ(hold.isPress(), c.stillPressed);
        scene.StepSeconds(1.0);
        // Lifting the finger clicks once through the button itself; nothing repeats after any stop.
        EXPECT_EQ(clicks.size(), c.releaseClicks ? 2u : 1u);
        clicks.clear();
    }
}

TEST_F(HoldButtonTest, DisabledButtonIgnoresPressesUntilSetNormal)
{
    hold.SetStateDisable();
    // Looks caused by disabling the button itself are recorded before the list is cleared, so
    // later entries could come only from the press.
    scene.StepSeconds(0.5);
    scene.recorder->looks.clear();
    Press();
    EXPECT_TRUE(hold.isPress());
    scene.StepSeconds(1.5);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(scene.recorder->looks.empty());

    scene.ui.PointerUp(0, Scene::kOnButton);
    // Lifting the finger can click through the button itself, so the count starts afresh.
    clicks.clear();
    hold.SetStateNormal();
    Press();
    scene.StepSeconds(0.5);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(HoldButtonTest, ThePressAndEachRepeatShowAPooledBurstThatGoesBack)
{
    engine::RegisterFxTypes(scene.engine);
    RegisterFrameworkComponents(scene.engine);
    scene.engine.GetAssets().AddTemplate(
        "VFX_Button",
        {{"name", "VFX_Button"},
         {"components",
          {{{"type", "ParticleSystem"}, {"fields", {{"duration", 0.3}, {"loop", false}, {"playOnAwake", false}}}}}}});
    auto& pool = scene.engine.GetScenes().GetActiveScene().CreateNode("Pools").AddComponent<EasyPool>();
    pool.templates = {"VFX_Button"};
    scene.Step();

    auto bursts = [&] { return button.GetNode().GetComponentsInChildren<engine::ParticleSystem>(true); };
    Press();
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_TRUE(bursts()[0]->IsPlaying());
    EXPECT_FALSE(EasyPool::CheckExistPoolId("VFX_Button"));
    // 0.4 s is past the burst's 0.3 s duration but before the first repeat at 0.45 s, which would
    // take the copy out again.
    scene.StepSeconds(0.4);
    EXPECT_TRUE(EasyPool::CheckExistPoolId("VFX_Button")); // back after its duration

    // The repeats reuse the returned copies: a long hold does not grow the pool without end.
    scene.StepSeconds(2.0);
    // At the shortest wait of 0.075 s, a 0.3 s burst overlaps about 0.3 / 0.075 = 4 others in
    // turn; five leaves one spare for late frames.
    EXPECT_LE(bursts().size(), 5u);
    EXPECT_GT(clicks.size(), 10u);
}

TEST_F(HoldButtonTest, AnEmptyEffectIdRepeatsSilently)
{
    RegisterFrameworkComponents(scene.engine);
    scene.engine.GetScenes().GetActiveScene().CreateNode("Pools").AddComponent<EasyPool>();
    // With no effect id the repeats must go on and attach nothing, so the button's node ends
    // without children.
    hold.nameEffectClickButton.clear();
    Press();
    scene.StepSeconds(1.2);
    EXPECT_GE(clicks.size(), 3u);
    EXPECT_EQ(button.GetNode().GetChildCount(), 0u);
}

TEST(HoldButtonBeforeSetUpTest, HoldRunsWithoutTheRegistry)
{
    // Passing false leaves GlobalVA without its set-up, as the next check confirms. The fixture
    // cannot be used here because its constructor writes a GlobalVA value.
    Scene scene(false);
    ASSERT_FALSE(GlobalVA::isInited());
    engine::ui::Button& button = scene.MakeButton();
    HoldButton& hold = *GameUtilities::AddHoldButton(&button, true);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    scene.ui.PointerDown(0, Scene::kOnButton);
    // Repeats fall due at 0.45 and 0.765 s, hence two clicks; a missing view flag must not end the
    // hold.
    scene.StepSeconds(0.8);
    EXPECT_TRUE(hold.isPress());
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace game

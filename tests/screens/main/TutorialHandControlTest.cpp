/*
 * Exercises the pointing hand in its two modes on a scene with two rectangles to follow. In
 * suggestion mode the hand moves under the followed node while it plays and goes back to its first
 * parent on Hide. In tutorial mode it follows by position, keeps its parent, and has a canvas that
 * can be switched off and on. The calls go in order: an init for the mode, SetTransformFollow,
 * PlayAnimationHand, then a frame for the follow to take effect.
 */
#include "presentation/TutorialHandControl.h"

#include "ScreenWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// A screen with two buttons' rectangles and the authored hand added to it.
struct HandWorld
{
    HandWorld()
    {
        screen = &world.engine.GetScenes().GetActiveScene().CreateNode("Screen");
        auto& rect = screen->AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        screen->AddComponent<engine::ui::Canvas>().referenceResolution = {1280, 720};
        // The two rectangles sit on opposite sides of the centre, so a hand that follows the wrong
        // one fails the position checks.
        target = &Rect("Target", {300, 200});
        other = &Rect("Other", {-300, -200});
        hand = &screen->AddComponent<TutorialHandControl>();
    }

    engine::ui::RectTransform& Rect(const std::string& name, engine::Vector2 at)
    {
        engine::Node& node = screen->CreateChild(name);
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        rect.anchoredPosition = at;
        return rect;
    }

    engine::Node* HandParent() const { return hand->m_handTrans->GetNode().GetParent(); }

    // Declared first because the constructor body builds the scene inside it. The pointers below
    // refer to objects in that scene and own nothing.
    ScreenWorld world;
    engine::Node* screen = nullptr;
    engine::ui::RectTransform* target = nullptr;
    engine::ui::RectTransform* other = nullptr;
    TutorialHandControl* hand = nullptr;
};

// Setting the target alone does not move the hand: after one frame it still has its first parent.
// It changes parent on the frame after PlayAnimationHand, and Hide puts it back at once, without
// another frame.
TEST(TutorialHandControlTest, SuggestionModeMovesUnderTheTargetOnlyWhileShown)
{
    HandWorld w;
    w.hand->InitSuggestion();
    engine::Node* stock = w.HandParent();
    EXPECT_FALSE(w.hand->m_handImg->IsEnabled());
    EXPECT_EQ(w.hand->m_handCanvas.Get(), nullptr);
    w.hand->SetTransformFollow(w.target, w.target);
    w.world.Frame();
    EXPECT_EQ(w.HandParent(), stock);
    w.hand->PlayAnimationHand();
    w.world.Frame();
    EXPECT_EQ(w.HandParent(), &w.target->GetNode());
    const engine::Vector2 hand = w.hand->m_handTrans->GetWorldPosition();
    const engine::Vector2 aim = w.target->GetWorldPosition();
    EXPECT_NEAR(hand.x, aim.x, 0.01f);
    EXPECT_NEAR(hand.y, aim.y, 0.01f);
    w.hand->Hide();
    EXPECT_EQ(w.HandParent(), stock);
    EXPECT_FALSE(w.hand->m_view->GetNode().IsActiveSelf());
}

TEST(TutorialHandControlTest, TutorialModeFollowsButIsNeverReparented)
{
    HandWorld w;
    w.hand->InitTutorial();
    engine::Node* stock = w.HandParent();
    EXPECT_TRUE(w.hand->m_handImg->IsEnabled());
    ASSERT_NE(w.hand->m_handCanvas.Get(), nullptr);
    // Different arguments show which one gives the position: the hand ends at the x of other, the
    // first argument.
    w.hand->SetTransformFollow(w.other, w.target);
    w.hand->PlayAnimationHand();
    w.world.Frame();
    EXPECT_EQ(w.HandParent(), stock);
    EXPECT_NEAR(w.hand->m_handTrans->GetWorldPosition().x, w.other->GetWorldPosition().x, 0.01f);
    w.hand->HideRender();
    EXPECT_FALSE(w.hand->m_handCanvas->IsEnabled());
    w.hand->ShowRender();
    EXPECT_TRUE(w.hand->m_handCanvas->IsEnabled());
}

TEST(TutorialHandControlTest, FinishingTheTutorialHidesTutorialHandsOnly)
{
    HandWorld w;
    // Must come after HandWorld is built, as its ScreenWorld resets the player to a finished
    // tutorial.
    gPlayer.tutorialFinished = false;
    w.hand->InitTutorial();
    w.hand->PlayAnimationHand();
    auto& suggestion = w.screen->CreateChild("Other").AddComponent<TutorialHandControl>();
    suggestion.InitSuggestion();
    suggestion.PlayAnimationHand();
    // The flag changes before the trigger, so a listener that asks the command bus already gets
    // the finished answer.
    gPlayer.tutorialFinished = true;
    GlobalVA::callbackCheckFinishTutorial()->Trigger();
    EXPECT_FALSE(w.hand->IsShown());
    EXPECT_EQ(w.hand->m_handCanvas.Get(), nullptr);
    EXPECT_TRUE(suggestion.IsShown());
    // A canvas destroyed by Hide stays gone.
    w.hand->ShowRender();
    EXPECT_EQ(w.hand->m_handCanvas.Get(), nullptr);
}

} // namespace
} // namespace game::test

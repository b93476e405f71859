/*
 * Feeds hand-made gesture records straight into GestureBinding::Handle and checks which of them it
 * accepts. The fixture lays a touch area over a canvas with a pause button in its corner, and
 * records two outputs: message names arriving at UiNavigation and start positions arriving at
 * onTap. Each test then compares Handle's return value with what reached those two lists.
 */
#include "engine/ui/GestureBinding.h"

#include "UiTestScene.h"
#include "engine/ui/UiNavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::ui::testing
{
namespace
{

class GestureBindingTest : public ::testing::Test
{
protected:
    GestureBindingTest()
    {
        Canvas& canvas = scene.MakeCanvas("Ring");
        RectTransform& area = scene.MakeRect(canvas.GetNode(), "Touch", 0.0f, 0.0f, 1000.0f, 1000.0f);
        area.GetNode().AddComponent<Image>();
        binding = &area.GetNode().AddComponent<GestureBinding>();
        binding->tapEvent = "Boxing_Tap";
        binding->swipeLeftEvent = "Boxing_SwipeLeft";
        binding->swipeRightEvent = "Boxing_SwipeRight";
        binding->swipeUpEvent = "Boxing_SwipeUp";
        // Covers 900 to 1000 on both axes, inside the touch area, and is created after it so that
        // it lies above.
        pause = &scene.MakeButton(canvas.GetNode(), "Pause", 900.0f, 900.0f, 100.0f, 100.0f);
        scene.engine.GetService<UiNavigation>().onMessage.AddListener(
            [this](const UiMessage& message) { events.push_back(message.name); });
        binding->onTap.AddListener([this](const GestureRecord& touch) { taps.push_back(touch.startPosition); });
        scene.Step();
    }

    static GestureRecord At(float x, float y)
    {
        GestureRecord record;
        record.startPosition = {x, y};
        record.position = {x, y};
        return record;
    }

    UiTestScene scene;
    GestureBinding* binding = nullptr;
    Button* pause = nullptr;
    std::vector<std::string> events;
    std::vector<Vector2> taps;
};

TEST_F(GestureBindingTest, GesturesOnTheAreaBecomeTheirEventsAndTapsReachTheListeners)
{
    EXPECT_TRUE(binding->Handle(GestureType::Tap, At(100.0f, 100.0f)));
    EXPECT_TRUE(binding->Handle(GestureType::SwipeLeft, At(200.0f, 100.0f)));
    EXPECT_TRUE(binding->Handle(GestureType::SwipeRight, At(300.0f, 100.0f)));
    EXPECT_TRUE(binding->Handle(GestureType::SwipeUp, At(400.0f, 100.0f)));
    // No event name was set for swiping down, so the gesture is refused: it adds no message and
    // the handled count stays at 4.
    EXPECT_FALSE(binding->Handle(GestureType::SwipeDown, At(400.0f, 100.0f)));
    EXPECT_EQ(
        events, (std::vector<std::string>{"Boxing_Tap", "Boxing_SwipeLeft", "Boxing_SwipeRight", "Boxing_SwipeUp"}));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], Vector2(100.0f, 100.0f));
    EXPECT_EQ(binding->handledCount(), 4);
}

TEST_F(GestureBindingTest, AButtonAboveTheAreaKeepsItsTapsAndAHiddenAreaTakesNone)
{
    // The point is inside both the area and the button.
    EXPECT_FALSE(binding->Handle(GestureType::Tap, At(950.0f, 950.0f)));
    binding->GetNode().GetParent()->GetComponent<Canvas>()->SetEnabled(false);
    // The same point is accepted in the test above, so only the disabled canvas can explain the
    // refusal.
    EXPECT_FALSE(binding->Handle(GestureType::Tap, At(100.0f, 100.0f)));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(taps.empty());
}

} // namespace
} // namespace engine::ui::testing

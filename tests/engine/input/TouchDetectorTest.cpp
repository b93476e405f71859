/*
 * Checks how a finished touch is classed as a tap, a swipe or nothing, and how the detector
 * follows a finger across updates. Classify needs only a record and thresholds, so a table can
 * test it alone. The detector is fed touches and times by hand, with no engine, and passes
 * gestures to its listeners.
 */
#include "engine/input/TouchDetector.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

struct ClassifyCase
{
    const char* name;
    Vector2 travel;
    double seconds;
    GestureType expected;
};

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase>
{};

TEST_P(ClassifyTest, TellsTapsFromSwipes)
{
    GestureRecord record;
    record.startPosition = {200, 200};
    // Only the two positions and the two times are set; travel and duration follow from them.
    record.position = record.startPosition + GetParam().travel;
    record.startTime = 1.0;
    record.time = 1.0 + GetParam().seconds;
    EXPECT_EQ(TouchDetector::Classify(record, GestureThresholds{}), GetParam().expected);
}

// A travel of exactly 20 still counts as a tap, while 40 is too far for a tap and too short for a
// swipe. The longer axis picks the direction, so (120, 30) goes right, and positive y is up.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ClassifyTest,
    ::testing::Values(
        ClassifyCase{"StillTap", {0, 0}, 0.1, GestureType::Tap},
        ClassifyCase{"TapAtTheDistanceLimit", {20, 0}, 0.1, GestureType::Tap},
        ClassifyCase{"LongPressIsNothing", {0, 0}, 0.6, GestureType::None},
        ClassifyCase{"ShortDragIsNothing", {40, 0}, 0.1, GestureType::None},
        ClassifyCase{"SwipeRight", {120, 30}, 0.2, GestureType::SwipeRight},
        ClassifyCase{"SwipeLeft", {-120, -30}, 0.2, GestureType::SwipeLeft},
        ClassifyCase{"SwipeUpIsPositiveY", {10, 100}, 0.2, GestureType::SwipeUp},
        ClassifyCase{"SwipeDown", {10, -100}, 0.2, GestureType::SwipeDown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchDetectorTest, KeepsTheStartAndRaisesTheGestureWhenTheFingerLifts)
{
    TouchDetector detector;
    std::vector<GestureType> seen;
    const int id =
        detector.AddGestureListener([&](GestureType gesture, const GestureRecord&) { seen.push_back(gesture); });
    detector.Update({{1, {10, 10}, {0, 0}, TouchPhase::Began}}, 0.0);
    // Each update brings its own delta, but the start stays at the first position: the finger
    // moves from x 10 to 60 and then to 150, a swipe of 140 in 0.2 s.
    detector.Update({{1, {60, 12}, {50, 2}, TouchPhase::Moved}}, 0.1);
    ASSERT_NE(detector.GetCurrentTouch(), nullptr);
    EXPECT_EQ(detector.GetCurrentTouch()->startPosition, Vector2(10, 10));
    EXPECT_EQ(detector.GetCurrentTouch()->deltaPosition, Vector2(50, 2));
    detector.Update({{1, {150, 12}, {90, 0}, TouchPhase::Ended}}, 0.2);
    EXPECT_EQ(seen, std::vector<GestureType>{GestureType::SwipeRight});
    // An update without touches clears the current touch.
    detector.Update({}, 0.3);
    EXPECT_EQ(detector.GetCurrentTouch(), nullptr);

    detector.RemoveGestureListener(id);
    // A second tap after the listener is removed must leave the list at its one entry.
    detector.Update({{2, {0, 0}, {0, 0}, TouchPhase::Began}}, 0.4);
    detector.Update({{2, {0, 0}, {0, 0}, TouchPhase::Ended}}, 0.5);
    EXPECT_EQ(seen.size(), 1u);
}

} // namespace
} // namespace engine

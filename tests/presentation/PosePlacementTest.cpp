/*
 * Checks the table that turns a department and a pose name into room rotation, holder placement,
 * tool position and hammer state. Each Case row holds the two inputs and the five expected
 * results, and one parameterised test compares them all. A separate test covers how the pose
 * number is read from the name.
 */
#include "presentation/PosePlacement.h"

#include <gtest/gtest.h>

#include <optional>

namespace game
{
namespace
{

using engine::Vector3;

struct Case
{
    const char* dept;
    const char* pose;
    Vector3 room;
    Vector3 holderEuler;
    // No value means that no holder position is given, which differs from a position of zero. The
    // hammer state below makes the same distinction between nothing and 0.
    std::optional<Vector3> holder;
    Vector3 tool;
    std::optional<int> hammer;
};

const Vector3 kSide{0.0f, 90.0f, 0.0f};
const Vector3 kBack{0.0f, 180.0f, 0.0f};
const Vector3 kNone{0.0f};
const std::optional<Vector3> kDefault;

class PosePlacementTest : public ::testing::TestWithParam<Case>
{};

TEST_P(PosePlacementTest, PlacesTheHolderAndTheTool)
{
    const Case& c = GetParam();
    PosePlacement placement = PosePlacement::For(c.dept, c.pose);
    EXPECT_EQ(placement.roomRotation, c.room);
    // Compares rotations, not angles, since different Euler triples can describe the same
    // rotation. The tolerance absorbs the rounding of the conversion.
    EXPECT_TRUE(
        engine::math::Approximately(placement.holderRotation, engine::math::FromEulerDegrees(c.holderEuler), 0.05f))
        << engine::math::ToEulerDegrees(placement.holderRotation).x;
    EXPECT_EQ(placement.holderPosition, c.holder);
    EXPECT_EQ(placement.toolPosition, c.tool);
    EXPECT_EQ(placement.hammerState, c.hammer);
}

// The stray space and tab in two names check the trimming. pose_r02_01 appears under STORE01 and
// STORE02 with different results, so the department counts as well as the name. In the STORE06
// rows the hammer state equals the pose number for 4, 7 and 10 but is 0 for 11. STORE07 yields no
// holder position and no hammer state.
INSTANTIATE_TEST_SUITE_P(
    Poses,
    PosePlacementTest,
    ::testing::Values(
        Case{"STORE01", "pose_r01_03", kSide, kSide, kDefault, kNone, 0},
        Case{"STORE01", "pose_r01_07", kSide, kSide, Vector3(0.007f, 0.058f, 0.034f), kNone, 0},
        Case{"STORE01", "pose_r01_09", kSide, kSide, Vector3(0.023f, 0.145f, -0.002f), kNone, 0},
        Case{
            "STORE01",
            "pose_r01_10 ",
            kSide,
            {-40.92f, 90.0f, 0.0f},
            Vector3(0.653f, -0.017f, 0.086f),
            {-0.071f, -0.155f, 0.071f},
            0},
        Case{
            "STORE01",
            "pose_r02_01",
            kSide,
            {-40.92f, 90.0f, 0.0f},
            Vector3(0.925f, -0.017f, -0.014f),
            {0.037f, -0.155f, 0.361f},
            0},
        Case{"STORE02", "pose_r02_01", kSide, kSide, Vector3(0.0f, 0.072f, 0.0f), kNone, 0},
        Case{"STORE02", "\tpose_r02_09", kSide, kSide, Vector3(0.0f, 0.27f, 0.0f), kNone, 0},
        Case{"STORE02", "pose_r02_10", kSide, kSide, Vector3(0.0f, 0.315f, 0.0f), kNone, 0},
        Case{"STORE03", "pose_r03_07", {0, -90, 0}, kSide, Vector3(-0.44f, 0.0f, -0.15f), {-0.16f, 0, 0.35f}, 0},
        Case{"STORE03", "pose_r03_08", {0, -90, 0}, kSide, Vector3(-0.28f, 0.0f, -0.02f), {-0.04f, 0, 0.33f}, 0},
        Case{"STORE03", "pose_r03_09", {0, -90, 0}, kSide, Vector3(-0.26f, 0.11f, 0.0f), kNone, 0},
        Case{"STORE03", "", {0, -90, 0}, kSide, Vector3(-0.6f, 0.0f, 0.0f), kNone, 0},
        Case{"STORE04", "pose_r04_05", kSide, kSide, kDefault, kNone, 0},
        Case{"STORE05", "pose_r05_02", kNone, kBack, Vector3(0.53f, 0.0f, 0.64f), {0.5f, 0, 0.67f}, 0},
        Case{"STORE06", "pose_r06_04", kNone, kBack, Vector3(0.134f, 0.0f, 0.117f), kNone, 4},
        Case{"STORE06", "pose_r06_07", kNone, kBack, Vector3(0.61f, 0.0f, 1.04f), {0.6f, 0, 0.93f}, 7},
        Case{"STORE06", "pose_r06_10", kNone, kBack, Vector3(0.61f, 0.0f, 1.04f), {0.6f, 0, 0.93f}, 10},
        Case{"STORE06", "pose_r06_11", kNone, kBack, Vector3(0.134f, 0.0f, 0.117f), kNone, 0},
        Case{"STORE07", "pose_r06_07", kSide, kSide, kDefault, kNone, std::nullopt}));

// The result is 0 when the name does not fit: one digit instead of two, a capital letter, or
// another room than the one asked for. A name ending in 00 gives 0 too, so 0 cannot stand for a
// real pose.
TEST(PosePlacementNames, PoseNumbersAreExactAfterTrimming)
{
    EXPECT_EQ(PosePlacement::PoseNumber(" pose_r01_10 ", 1), 10);
    EXPECT_EQ(PosePlacement::PoseNumber("pose_r01_1", 1), 0);
    EXPECT_EQ(PosePlacement::PoseNumber("Pose_r01_01", 1), 0);
    EXPECT_EQ(PosePlacement::PoseNumber("pose_r01_01", 2), 0);
    EXPECT_EQ(PosePlacement::PoseNumber("pose_r06_00", 6), 0);
}

} // namespace
} // namespace game

/*
 * Fixes the conventions of the maths helpers: the order and range of Euler angles, which axis is
 * forward, the HTML colour format and the bounds of random ranges.
 */
#include "engine/core/Math.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(MathTest, EulerDegreesRoundTripInZeroTo360)
{
    for (Vector3 euler : {Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(80, 270, 0), Vector3(0, 359, 45)})
    {
        Vector3 back = math::ToEulerDegrees(math::FromEulerDegrees(euler));
        // Compares rotations and not the angles themselves, because different triples of angles
        // can describe the same rotation.
        EXPECT_TRUE(math::Approximately(math::FromEulerDegrees(back), math::FromEulerDegrees(euler)));
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    // Yaw 90 turns forward (+z) to +x.
    EXPECT_TRUE(math::Approximately(math::FromEulerDegrees({0, 90, 0}) * math::kForward, math::kRight, 1e-5f));
}

TEST(MathTest, EulerDegreesTurnZThenXThenY)
{
    for (Vector3 euler :
         {Vector3(0, 0, 0),
          Vector3(10, 20, 30),
          Vector3(-45, 0, 0),
          Vector3(0, 0, -90),
          Vector3(80, 270, 0),
          Vector3(200, -30, 400),
          Vector3(0, 1080, 0)})
    {
        const Vector3 r = glm::radians(euler);
        // The rightmost factor acts first, so this turns about z, then x, then y.
        const Quaternion expected =
            glm::angleAxis(r.y, math::kUp) * glm::angleAxis(r.x, math::kRight) * glm::angleAxis(r.z, math::kForward);
        const Quaternion got = math::FromEulerDegrees(euler);
        EXPECT_NEAR(glm::length(got), 1.0f, 1e-5f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // ignored. A yaw of 1080, for instance, has a half angle of 540 with cosine -1, which
        // gives minus the identity.
        EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-5f) << euler.x << ", " << euler.y << ", " << euler.z;
    }
}

TEST(MathTest, LookRotationFacesTheDirection)
{
    Quaternion look = math::LookRotation({1, 0, 1});
    EXPECT_TRUE(math::Approximately(look * math::kForward, glm::normalize(Vector3(1, 0, 1)), 1e-5f));
    // (1, 0, 1) lies halfway between +z and +x, hence 45 degrees.
    EXPECT_NEAR(math::Angle(math::Identity(), look), 45.0f, 1e-3f);
}

TEST(MathTest, ColourParsesHtml)
{
    Color color;
    ASSERT_TRUE(Color::TryParseHtml("#FF8000", color));
    EXPECT_EQ(color.ToHtml(), "#FF8000");
    EXPECT_FLOAT_EQ(color.a, 1.0f);
    EXPECT_FALSE(Color::TryParseHtml("#GG0000", color));
    EXPECT_FALSE(Color::TryParseHtml("FF0000", color));
}

TEST(RandomTest, RangesAndRepeatability)
{
    Random a(42);
    Random b(42);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i)
    {
        int value = a.Range(3, 6);
        EXPECT_EQ(value, b.Range(3, 6));
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 6) << "the int range excludes its upper bound";
        sawMin |= value == 3;
        float f = a.Range(-1.0f, 1.0f);
        // The result is dropped; the draw only keeps b in step with a, so that the next integers
        // still match.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

} // namespace
} // namespace engine

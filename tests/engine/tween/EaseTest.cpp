/*
 * Checks EvaluateEase against known points of the curves, then against rules that hold across the
 * whole enum. The table feeds one parameterized test that compares within a small tolerance, while
 * the checks at the two ends ask for exact values. Together they pin the shape of the listed
 * curves and the limits that tweens depend on.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine
{
namespace
{

struct EaseCase
{
    // Becomes the suffix of the test name, so it must be unique and use only characters that gtest
    // accepts there.
    const char* name;
    Ease ease;
    // May lie outside 0 to 1: the table expects -0.5 to give 0 and 1.5 to give 1.
    float t;
    // For example, OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and InOutCubic at 0.25 is 4 * 0.25^3 =
    // 0.0625.
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase>
{};

TEST_P(EaseTest, MatchesKnownPoint)
{
    EXPECT_NEAR(EvaluateEase(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// Reference values worked out by hand from the standard equations.
INSTANTIATE_TEST_SUITE_P(
    Points,
    EaseTest,
    ::testing::Values(
        EaseCase{"LinearQuarter", Ease::Linear, 0.25f, 0.25f},
        EaseCase{"InSineHalf", Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        EaseCase{"OutSineHalf", Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        EaseCase{"InOutSineQuarter", Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        EaseCase{"InOutSineHalf", Ease::InOutSine, 0.5f, 0.5f},
        EaseCase{"OutQuadHalf", Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{"InCubicHalf", Ease::InCubic, 0.5f, 0.125f},
        EaseCase{"OutCubicHalf", Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{"InOutCubicQuarter", Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{"InOutCubicThreeQuarters", Ease::InOutCubic, 0.75f, 0.9375f},
        EaseCase{"InExpoHalf", Ease::InExpo, 0.5f, 1.0f / 32.0f},
        EaseCase{"OutExpoHalf", Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        EaseCase{"InCircHalf", Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        EaseCase{"OutCircHalf", Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        EaseCase{"InBackHalf", Ease::InBack, 0.5f, (2.70158f * 0.125f) - (1.70158f * 0.25f)},
        EaseCase{"OutBackHalf", Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
        EaseCase{"OutBounceHalf", Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{"InExpoAtEnd", Ease::InExpo, 1.0f, 1.0f},
        EaseCase{"OutExpoAtStart", Ease::OutExpo, 0.0f, 0.0f},
        EaseCase{"OutElasticAtEnd", Ease::OutElastic, 1.0f, 1.0f},
        EaseCase{"ClampedBelow", Ease::OutCubic, -0.5f, 0.0f},
        EaseCase{"ClampedAbove", Ease::InCubic, 1.5f, 1.0f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST(EaseTest, BackOvershootsAndInBackDipsBelowZero)
{
    // Results can leave the 0 to 1 range, so callers must not count on it: OutBack at 0.8 is about
    // 1.046 and InBack at 0.2 about -0.046.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne)
{
    // Relies on the enum running without gaps from 0 to InOutBounce; an ease placed after that one
    // would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
    {
        Ease ease = static_cast<Ease>(i);
        // Exact on purpose: the plain formula for InExpo gives 2^-10 at 0, not 0, and a tween
        // would then not begin at its start value.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << i;
    }
}

} // namespace
} // namespace engine

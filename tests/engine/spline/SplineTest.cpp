/*
 * Tests spline evaluation in world space: positions by percent of length, curves through control
 * points, point editing on a moved and turned node, and loading from a JSON template. Points are
 * set in the node's local space, while evaluation and the point accessors answer in world space,
 * so the expected values include the node's transform. Linear splines are used where exact numbers
 * are needed, and the curve is checked by bounds.
 */
#include "engine/spline/Spline.h"

#include "engine/core/Engine.h"
#include "engine/spline/SplineTypes.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// Compares each axis separately, so a failure names the one that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The expected point is local to the node; the test adds the node's offset of (5, 0, 0).
struct EvaluateCase
{
    double percent;
    Vector3 expected;
};

class SplineEvaluateTest : public ::testing::TestWithParam<EvaluateCase>
{};

TEST_P(SplineEvaluateTest, PercentIsSpreadByLength)
{
    Engine engine;
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("road");
    node.SetPosition({5, 0, 0});
    Spline& spline = node.AddComponent<Spline>();
    spline.type = SplineType::Linear;
    spline.SetLocalPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    EXPECT_FLOAT_EQ(spline.CalculateLength(), 20.0f);
    ExpectNear(spline.EvaluatePosition(GetParam().percent), GetParam().expected + Vector3(5, 0, 0));
}

// The path has two legs of 10 units, so 0.75 means 15 units along: all of the first leg and 5
// units up the second. Percents below 0 and above 1 are held at the ends.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SplineEvaluateTest,
    ::testing::Values(
        EvaluateCase{0.0, {0, 0, 0}},
        EvaluateCase{0.25, {5, 0, 0}},
        EvaluateCase{0.5, {10, 0, 0}},
        EvaluateCase{0.75, {10, 0, 5}},
        EvaluateCase{1.0, {10, 0, 10}},
        EvaluateCase{-1.0, {0, 0, 0}},
        EvaluateCase{2.0, {10, 0, 10}}));

TEST(SplineTest, CurvePassesThroughItsControlPoints)
{
    Engine engine;
    Spline& spline = engine.GetScenes().GetActiveScene().CreateNode("curve").AddComponent<Spline>();
    spline.SetLocalPoints({{0, 0, 0}, {4, 0, 2}, {8, 0, 0}, {12, 0, 4}});
    ExpectNear(spline.EvaluatePosition(0.0), {0, 0, 0});
    ExpectNear(spline.EvaluatePosition(1.0), {12, 0, 4});
    // The percent at which the curve meets the second point depends on arc length and is not known
    // in advance, so the test samples 1001 places and keeps the smallest distance.
    float closest = 100.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        closest = std::min(closest, glm::distance(spline.EvaluatePosition(i / 1000.0), Vector3(4, 0, 2)));
    }
    EXPECT_LT(closest, 0.02f);
    // A bent curve must be longer than the straight line between its ends, about 12.65 units here.
    EXPECT_GT(spline.CalculateLength(), glm::distance(Vector3(0), Vector3(12, 0, 4)));
    const Vector3 direction = spline.EvaluateDirection(0.0);
    EXPECT_GT(direction.x, 0.5f);
    EXPECT_NEAR(glm::length(direction), 1.0f, 1e-4f);
}

TEST(SplineTest, ControlPointsAreEditedInWorldSpace)
{
    Engine engine;
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("road");
    node.SetPosition({0, 0, 10});
    // A yaw of 90 degrees turns local +z into world +x, so the local point (0, 0, 5) lands at (5,
    // 0, 10).
    node.SetEulerAngles({0, 90, 0});
    Spline& spline = node.AddComponent<Spline>();
    spline.type = SplineType::Linear;
    spline.SetLocalPoints({{0, 0, 0}, {0, 0, 5}});
    ExpectNear(spline.GetPointPosition(1), {5, 0, 10});
    // Takes a world position. Moving the first point to x = 1 while the other stays at x = 5
    // leaves a length of 4.
    spline.SetPointPosition(0, {1, 0, 10});
    ExpectNear(spline.GetPointPosition(0), {1, 0, 10});
    ExpectNear(spline.EvaluatePosition(0.0), {1, 0, 10});
    EXPECT_NEAR(spline.CalculateLength(), 4.0f, 1e-4f);
    // Fitting a road end shifts only z, as the parking lot does.
    spline.SetPointPosition(1, spline.GetPointPosition(1) + Vector3(0, 0, 2));
    ExpectNear(spline.EvaluatePosition(1.0), {5, 0, 12});
    // An index past the last point gives the node's own position instead of failing.
    ExpectNear(spline.GetPointPosition(7), node.GetPosition());
}

TEST(SplineTest, LoadsFromAuthoredData)
{
    Engine engine;
    // Registration comes before Instantiate so that the type name in the template can be resolved.
    RegisterSplineTypes(engine.GetTypes());
    engine.GetAssets().AddTemplate("path", nlohmann::json::parse(R"({"name": "InPath", "components": [
            {"type": "Spline", "fields": {"type": 1, "points": [[0, 0, 0], [0, 0, 6]]}}]})"));
    Node* node = engine.Instantiate("path", nullptr);
    ASSERT_NE(node, nullptr);
    Spline* spline = node->GetComponent<Spline>();
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetPointCount(), 2);
    ExpectNear(spline->EvaluatePosition(0.5), {0, 0, 3});
}

} // namespace
} // namespace engine

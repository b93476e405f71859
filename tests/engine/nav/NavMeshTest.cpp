/*
 * Runs the navigation queries against small prefab scenes whose meshes are baked inside the test
 * itself. The fixture owns an engine and registers the navigation types, and Load then
 * instantiates a template and builds its surface, after which the static NavMesh calls and
 * NavSystem::Get() can find it. Settings tests skip Load, because the agent types and area names
 * are there as soon as the engine is set up. Expected positions carry tolerances, since baking
 * rounds the walkable surface to voxels.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

class NavMeshTest : public ::testing::Test
{
protected:
    // The navigation types have to be registered before Load instantiates a template, or the
    // surface component in it would be unknown to the engine.
    NavMeshTest() : engine({.assetsDir = NAV_TEST_DATA}) { RegisterNavTypes(engine.GetTypes()); }

    // Builds the mesh on the spot, so queries can follow directly without running a frame. A
    // failed build prints the surface's own error text. The surface stays owned by its node in the
    // fixture's engine, so the reference is only good within the test.
    NavMeshSurface& Load(const char* templateId)
    {
        Node* root = engine.Instantiate(templateId, nullptr);
        EXPECT_NE(root, nullptr);
        NavMeshSurface* surface = root->GetComponent<NavMeshSurface>();
        EXPECT_TRUE(surface->BuildNavMesh()) << surface->LastBuildError();
        return *surface;
    }

    Engine engine;
};

TEST_F(NavMeshTest, SettingsNameAreasAndAgentTypes)
{
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    // An area's number is also its bit in an area mask: 3 here is the 1 << 3 used by the sampling
    // cases.
    EXPECT_EQ(NavMesh::GetAreaFromName("MoveAround"), 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("Nowhere"), -1);
    EXPECT_EQ(NavMesh::GetSettingsCount(), 2);
    EXPECT_EQ(NavMesh::GetSettingsByIndex(1).name, "AgentMoveRandom");
    // With two agent types the valid indices are 0 and 1. Index 2 is one past the end and yields
    // settings with the ID -1, the same marker an unknown name gives.
    EXPECT_EQ(NavMesh::GetSettingsByIndex(2).agentTypeID, -1);
    EXPECT_EQ(NavMesh::GetAgentTypeIDByName("AgentMoveRandom"), 7);
    EXPECT_EQ(NavMesh::GetAgentTypeIDByName("Nobody"), -1);
    EXPECT_EQ(NavMesh::GetSettingsNameFromID(0), "AgentNormal");
}

TEST_F(NavMeshTest, BadSettingsNameTheFileAndField)
{
    std::string error;
    nlohmann::json bad = {{"agentTypes", {{{"id", 1}, {"name", "A"}, {"radius", "wide"}}}}};
    EXPECT_FALSE(NavSystem::Get().LoadSettings(bad, "nav/settings.json", &error));
    EXPECT_EQ(error, "nav/settings.json: field 'agentTypes[0].radius': expected a number of at least 0");
    // The rejected document lists a single agent type, so a count of 2 shows that the earlier
    // settings were kept and not partly replaced.
    EXPECT_EQ(NavMesh::GetSettingsCount(), 2);
}

TEST_F(NavMeshTest, AgentTypesChooseHowTheirAgentsWalkInTheCrowd)
{
    nlohmann::json settings = {
        {"agentTypes",
         {{{"id", 0},
           {"name", "AgentNormal"},
           {"avoidance", 1},
           {"neighbours", 3},
           {"queryRange", 2.5},
           {"boundaryRefresh", 0.5}},
          {{"id", 7}, {"name", "AgentMoveRandom"}}}}};
    std::string error;
    ASSERT_TRUE(NavSystem::Get().LoadSettings(settings, "nav/settings.json", &error)) << error;
    const NavMeshBuildSettings& customers = NavSystem::Get().GetAgentType(0);
    // These four values all differ from the defaults checked below, so a field that was silently
    // ignored would show up.
    EXPECT_EQ(customers.avoidance, 1);
    EXPECT_EQ(customers.neighbours, 3);
    EXPECT_FLOAT_EQ(customers.queryRange, 2.5f);
    EXPECT_FLOAT_EQ(customers.boundaryRefresh, 0.5f);
    // Left out: the finest avoidance, and ranges that follow the agent's radius.
    const NavMeshBuildSettings& wanderers = NavSystem::Get().GetAgentType(7);
    EXPECT_EQ(wanderers.avoidance, 4);
    EXPECT_EQ(wanderers.neighbours, kMaxNavNeighbours);
    EXPECT_FLOAT_EQ(wanderers.queryRange, 0.0f);
    // A loaded refresh must be at least 0, so a negative value can only mean that the field was
    // left out.
    EXPECT_LT(wanderers.boundaryRefresh, 0.0f);
}

// Each case breaks one field of an otherwise valid type. Whole-number fields refuse 1.5 even
// though it lies inside the range 0 to 4.
TEST_F(NavMeshTest, BadCrowdFieldsNameTheField)
{
    const std::pair<nlohmann::json, const char*> cases[] = {
        {{{"avoidance", 5}}, "'agentTypes[0].avoidance': expected a whole number from 0 to 4"},
        {{{"avoidance", 1.5}}, "'agentTypes[0].avoidance': expected a whole number from 0 to 4"},
        {{{"neighbours", -1}}, "'agentTypes[0].neighbours': expected a whole number from 0 to 6"},
        {{{"queryRange", -2}}, "'agentTypes[0].queryRange': expected a number of at least 0"},
        {{{"boundaryRefresh", "often"}}, "'agentTypes[0].boundaryRefresh': expected a number of at least 0"},
    };
    for (const auto& [field, message] : cases)
    {
        nlohmann::json type = {{"id", 0}, {"name", "AgentNormal"}};
        // Merging the field in after the valid id and name keeps it the only possible cause of the
        // error.
        type.update(field);
        std::string error;
        EXPECT_FALSE(NavSystem::Get().LoadSettings({{"agentTypes", {type}}}, "nav/settings.json", &error));
        EXPECT_EQ(error, std::string("nav/settings.json: field ") + message);
    }
    // None of the rejected loads may leave a trace: 5 and 1.5 were both offered for this field,
    // and it still holds 4.
    EXPECT_EQ(NavSystem::Get().GetAgentType(0).avoidance, 4);
}

struct SampleCase
{
    const char* name;
    Vector3 position;
    float maxDistance;
    int areaMask;
    bool hit;
    // Compared only when a hit is expected, so the missing cases leave it empty.
    Vector3 expected;
};

class NavSampleTest : public NavMeshTest, public ::testing::WithParamInterface<SampleCase>
{};

TEST_P(NavSampleTest, FindsTheNearestPointWithinTheDistance)
{
    Load("nav_flat_floor");
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.position, hit, c.maxDistance, c.areaMask), c.hit);
    // The flag inside the result must agree with the returned bool on a miss as well as on a hit.
    EXPECT_EQ(hit.hit, c.hit);
    if (c.hit)
    {
        // Erosion keeps the surface one agent radius (0.5) inside the floor's edge; voxels round it.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
    }
}

// The main floor's mesh ends at 4.5, so a point at z = 8 is 3.5 away: out of reach at distance 1,
// found at distance 5. From x = 15 the main floor is 10.5 away but the island's edge at 18.5 only
// 3.5, so the island wins. A mask of 1 << 3 ignores the ground right under the origin and finds
// the corner of that area at (2, 0, 2), while 1 << 2 matches no polygon, so even an unbounded
// search fails. The names become test names and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    NavSampleTest,
    ::testing::Values(
        SampleCase{"OnTheFloor", {1, 0.3f, 1}, 1.0f, kAllAreas, true, {1, 0, 1}},
        SampleCase{"OffTheMeshTooFar", {0, 0, 8}, 1.0f, kAllAreas, false, {}},
        SampleCase{"OffTheMeshInReach", {0, 0, 8}, 5.0f, kAllAreas, true, {0, 0, 4.5f}},
        SampleCase{"OffTheMeshUnbounded", {0, 30, -60}, NavMesh::kUnbounded, kAllAreas, true, {0, 0, -4.5f}},
        SampleCase{"NearestIslandWins", {15, 0, 0}, NavMesh::kUnbounded, kAllAreas, true, {18.5f, 0, 0}},
        SampleCase{"AreaMaskSkipsOtherAreas", {0, 0, 0}, NavMesh::kUnbounded, 1 << 3, true, {2, 0, 2}},
        SampleCase{"NoPolygonOfTheArea", {0, 0, 0}, NavMesh::kUnbounded, 1 << 2, false, {}},
        SampleCase{"NegativeDistance", {0, 0, 0}, -1.0f, kAllAreas, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Load is not called, so no surface exists. The queries must report failure through their results,
// with an invalid status and no corners.
TEST_F(NavMeshTest, QueriesOnAnEmptyWorldAnswerNothing)
{
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, NavMesh::kUnbounded, kAllAreas));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, PathTurnsTheCornerOfTheCorridor)
{
    Load("nav_l_corridor");
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1.5f}, {8.5f, 0, 9}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, turn and end make three corners. This has to stop the test on failure, because
    // corners[1] is read below.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, 1.0f, 0.01f);
    EXPECT_NEAR(path.corners.back().z, 9.0f, 0.01f);
    // The turn hugs the inner corner (7, 3), kept off it by about the agent's radius.
    const Vector3 turn = path.corners[1];
    const float offCorner = glm::distance(Vector2(turn.x, turn.z), Vector2(7.0f, 3.0f));
    // The lower bound sits a little under the 0.5 radius to leave room for voxel rounding.
    EXPECT_GT(offCorner, 0.4f);
    EXPECT_LT(offCorner, 1.0f);
}

TEST_F(NavMeshTest, PathGoesAroundTheBox)
{
    Load("nav_floor_with_box");
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 0}, {4, 0, 0}, kAllAreas, path));
    ASSERT_GE(path.corners.size(), 3u);
    for (size_t i = 1; i < path.corners.size(); ++i)
    {
        // Corners alone could both be clear while the line between them cuts the box, so points
        // along each segment are tested. An 8 unit segment is sampled every 0.4 units, well below
        // the 3 unit width of the forbidden square.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
        {
            const Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
            EXPECT_FALSE(std::abs(p.x) < 1.5f && std::abs(p.z) < 1.5f) << "through the box at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(NavMeshTest, AreaMaskRoutesAroundAnExcludedArea)
{
    Load("nav_flat_floor");
    // Clears one bit and keeps the rest: area 3 gives ~(1 << 3). The name has to exist, since an
    // unknown one returns -1, which is no valid shift.
    const int withoutMoveAround = kAllAreas & ~(1 << NavMesh::GetAreaFromName("MoveAround"));
    NavMeshPath straight;
    NavMeshPath around;
    ASSERT_TRUE(NavMesh::CalculatePath({3, 0, 0.5f}, {3, 0, 4.3f}, kAllAreas, straight));
    ASSERT_TRUE(NavMesh::CalculatePath({3, 0, 0.5f}, {3, 0, 4.3f}, withoutMoveAround, around));
    // Two corners are just start and end, a straight line through the area. That proves the detour
    // below comes from the mask and not from the floor's shape.
    EXPECT_EQ(straight.corners.size(), 2u);
    ASSERT_GT(around.corners.size(), 2u);
    for (const Vector3& corner : around.corners)
    {
        // The box starts at 2.2 and not at the area's edge near 2, so a corner that rests on the
        // border does not count as inside.
        EXPECT_FALSE(corner.x > 2.2f && corner.x < 3.8f && corner.z > 2.2f && corner.z < 3.8f);
    }
}

// The target is out past the gap between the floor and the island. CalculatePath still returns
// true and leads to the nearest reachable edge, at x = 4.5, so the status is what tells a partial
// path from a complete one.
TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPath)
{
    Load("nav_flat_floor");
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {20, 0, 0}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners.back().x, 4.5f, 0.3f);
}

TEST_F(NavMeshTest, BuildWithoutGeometryFailsAndSaysWhy)
{
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("EmptySurface");
    NavMeshSurface& surface = node.AddComponent<NavMeshSurface>();
    // Must exist before the build, because the warning is logged while BuildNavMesh runs.
    LogCapture log;
    EXPECT_FALSE(surface.BuildNavMesh());
    EXPECT_FALSE(surface.HasData());
    EXPECT_TRUE(
        log.Contains("Navigation surface 'EmptySurface' was not built: no geometry to build from", LogLevel::Warning));
}

TEST_F(NavMeshTest, SurfacesOnlyAnswerForTheirAgentType)
{
    NavMeshSurface& surface = Load("nav_flat_floor");
    NavMeshHit hit;
    EXPECT_TRUE(NavSystem::Get().SamplePosition({0, 0, 0}, hit, 1.0f, kAllAreas, 0));
    // The same point and mesh as the line above; only the agent type differs, 7 in place of the 0
    // this surface was built for.
    EXPECT_FALSE(NavSystem::Get().SamplePosition({0, 0, 0}, hit, 1.0f, kAllAreas, 7));
    // Disabling takes the surface out of the queries at once, with no frame run in between.
    surface.SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, kAllAreas));
}

} // namespace
} // namespace engine

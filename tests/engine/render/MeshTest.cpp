/*
 * Checks the built-in shapes and the loading of meshes from JSON, without a renderer. One table
 * lists the shapes with their expected bounds, and the same test runs for each row. The JSON tests
 * cover a mesh without normals and the error texts for bad fields.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine
{
namespace
{

struct PrimitiveCase
{
    const char* name;
    // Called inside the test, so the mesh is built when its case runs and not while the cases are
    // registered.
    std::function<std::unique_ptr<Mesh>()> create;
    Vector3 min;
    Vector3 max;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// PrimitiveCase. It makes a failure show the shape's name instead of raw bytes.
void PrintTo(const PrimitiveCase& primitive, std::ostream* out)
{
    *out << primitive.name;
}

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase>
{};

TEST_P(PrimitiveTest, HasThePlatformSizeAndUnitNormals)
{
    std::unique_ptr<Mesh> mesh = GetParam().create();
    // Stops here on an empty mesh, as zero would pass the check for a multiple of three.
    ASSERT_FALSE(mesh->GetIndices().empty());
    EXPECT_EQ(mesh->GetIndices().size() % 3, 0u);
    // Both start far beyond the shapes on the wrong side, so the first vertex replaces them.
    Vector3 low(1e9f);
    Vector3 high(-1e9f);
    for (const MeshVertex& vertex : mesh->GetVertices())
    {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        // The shapes are convex around the origin: normals point away from it, so light falls outside.
        EXPECT_GE(glm::dot(vertex.normal, vertex.position), -1e-4f) << GetParam().name;
    }
    for (uint32_t index : mesh->GetIndices())
    {
        EXPECT_LT(index, mesh->GetVertices().size());
    }
    // The bounds come from the vertices alone, so a round shape needs vertices right on its axes
    // to reach 0.5. Another number of segments can fail here although the radius is right.
    EXPECT_TRUE(math::Approximately(low, GetParam().min, 1e-4f)) << GetParam().name;
    EXPECT_TRUE(math::Approximately(high, GetParam().max, 1e-4f)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Primitives,
    PrimitiveTest,
    testing::Values(
        PrimitiveCase{"Box", [] { return Mesh::CreateBox(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"Plane", [] { return Mesh::CreatePlane(); }, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        PrimitiveCase{"Sphere", [] { return Mesh::CreateSphere(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"Cylinder", [] { return Mesh::CreateCylinder(); }, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        PrimitiveCase{"Capsule", [] { return Mesh::CreateCapsule(); }, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(MeshTest, AuthoredMeshWithoutNormalsIsShadedFlat)
{
    std::string error;
    // The first corner's edges are (0,0,1) and (1,0,0), and their cross product in that order is
    // (0,1,0), the normal expected below. Swapping two indices would turn it down.
    auto mesh = Mesh::FromJson(
        "Tri",
        nlohmann::json::parse(R"({"positions": [0,0,0, 0,0,1, 1,0,0], "indices": [0,1,2]})"),
        "meshes/Tri.json",
        &error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->GetVertices().size(), 3u);
    EXPECT_TRUE(math::Approximately(mesh->GetVertices()[0].normal, {0.0f, 1.0f, 0.0f}));
}

TEST(MeshTest, BadAuthoredMeshNamesTheFileAndField)
{
    struct Case
    {
        const char* json;
        const char* error;
    };

    // Each row breaks one rule: no positions, index 3 with three positions (0 to 2 are valid), two
    // indices, and one normal for three positions. The full text is compared.
    const Case cases[] = {
        {R"({"indices": [0,1,2]})", "meshes/M.json: field 'positions': expected a list of x, y, z numbers"},
        {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,3]})",
         "meshes/M.json: field 'indices': expected whole numbers below the count of positions"},
        {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1]})",
         "meshes/M.json: field 'indices': expected a list of triangle corners (a multiple of 3)"},
        {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "normals": [0,1,0], "indices": [0,1,2]})",
         "meshes/M.json: field 'normals': expected one x, y, z per position"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Mesh::FromJson("M", nlohmann::json::parse(c.json), "meshes/M.json", &error)) << c.json;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace engine

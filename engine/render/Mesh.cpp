/*
 * Builds triangle meshes, either primitives from formulas or shapes from JSON data, and hands each
 * over as a new Mesh that owns its vertices and indices. The round primitives share two helpers
 * that append to the same lists, so a shape can be put together from several surfaces; each helper
 * offsets its indices by the vertices already there. JSON input is checked field by field before
 * any vertex is built, and the first problem ends the load with null.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace engine
{

namespace
{

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

/// A ring-and-segment surface of revolution around y: `profile(t)` gives (radius, y) for t in 0..1.
template <class Profile>
void AddRevolution(
    std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, int segments, int rings, Profile profile)
{
    // Indices count from the start of the whole list, so the surface begins at the current vertex
    // count. Both `segments` and `rings` must be at least 1, as u and t divide by them.
    uint32_t start = static_cast<uint32_t>(vertices.size());
    for (int ring = 0; ring <= rings; ++ring)
    {
        float t = static_cast<float>(ring) / static_cast<float>(rings);
        auto [radius, y, normalY] = profile(t);
        // The loop includes the last segment, which sits where the first one does but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int segment = 0; segment <= segments; ++segment)
        {
            float u = static_cast<float>(segment) / static_cast<float>(segments);
            float angle = u * kTau;
            Vector3 around{std::cos(angle), 0.0f, std::sin(angle)};
            // The horizontal part makes the normal unit length: normalY = 0.6 leaves 0.8. The max
            // keeps rounding from putting a negative number under the root.
            float horizontal = std::sqrt(std::max(0.0f, 1.0f - normalY * normalY));
            Vector3 normal{around.x * horizontal, normalY, around.z * horizontal};
            vertices.push_back({around * radius + Vector3(0.0f, y, 0.0f), normal, {u, t}});
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int segment = 0; segment < segments; ++segment)
        {
            // With 24 segments the stride is 25, so ring 1, segment 2 of a surface starting at 0
            // gives a = 27 and b = 52, and the triangles 27, 52, 28 and 28, 52, 53.
            uint32_t a = start + static_cast<uint32_t>(ring) * stride + static_cast<uint32_t>(segment);
            uint32_t b = a + stride;
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// A fan of triangles from a centre vertex to a rim of radius 0.5. The corner order is the same for
// both signs of `normalY`, so only the normal tells a top from a bottom. The rim has its own
// vertices because its normals differ from those of the side it closes.
void AddDisc(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, int segments, float y, float normalY)
{
    uint32_t center = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{0.0f, y, 0.0f}, {0.0f, normalY, 0.0f}, {0.5f, 0.5f}});
    for (int segment = 0; segment <= segments; ++segment)
    {
        float angle = static_cast<float>(segment) / static_cast<float>(segments) * kTau;
        Vector3 p{std::cos(angle) * 0.5f, y, std::sin(angle) * 0.5f};
        vertices.push_back({p, {0.0f, normalY, 0.0f}, {p.x + 0.5f, p.z + 0.5f}});
    }
    for (int segment = 0; segment < segments; ++segment)
    {
        uint32_t a = center + 1 + static_cast<uint32_t>(segment);
        indices.insert(indices.end(), {center, a, a + 1});
    }
}

} // namespace

std::unique_ptr<Mesh> Mesh::CreateBox()
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Each face has its own four corners, so its normal is flat.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals)
    {
        // u must not be parallel to n, or the cross product would be zero; faces looking along y
        // therefore take x instead. For n = (1, 0, 0), v is (0, 0, 1) and the first corner lands
        // at (0.5, -0.5, -0.5) with uv (0, 0).
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        uint32_t start = static_cast<uint32_t>(vertices.size());
        const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vector2& c : corners)
        {
            vertices.push_back({(n + u * c.x + v * c.y) * 0.5f, n, (c + Vector2(1.0f)) * 0.5f});
        }
        indices.insert(indices.end(), {start, start + 1, start + 2, start, start + 2, start + 3});
    }
    return std::make_unique<Mesh>("Box", std::move(vertices), std::move(indices));
}

std::unique_ptr<Mesh> Mesh::CreatePlane()
{
    std::vector<MeshVertex> vertices = {
        {{-5, 0, -5}, {0, 1, 0}, {0, 0}},
        {{5, 0, -5}, {0, 1, 0}, {1, 0}},
        {{5, 0, 5}, {0, 1, 0}, {1, 1}},
        {{-5, 0, 5}, {0, 1, 0}, {0, 1}},
    };
    return std::make_unique<Mesh>("Plane", std::move(vertices), std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}

std::unique_ptr<Mesh> Mesh::CreateSphere(int segments, int rings)
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // `rings` counts the bands of one half, so the default 12 gives 24 from pole to pole. The
    // angle runs from -90 to 90 degrees: t = 0 is the bottom at y = -0.5, t = 0.5 the equator with
    // radius 0.5.
    AddRevolution(vertices, indices, segments, rings * 2, [](float t) {
        float angle = (t - 0.5f) * std::numbers::pi_v<float>;
        return std::tuple{std::cos(angle) * 0.5f, std::sin(angle) * 0.5f, std::sin(angle)};
    });
    return std::make_unique<Mesh>("Sphere", std::move(vertices), std::move(indices));
}

std::unique_ptr<Mesh> Mesh::CreateCylinder(int segments)
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    AddRevolution(vertices, indices, segments, 1, [](float t) { return std::tuple{0.5f, t * 2.0f - 1.0f, 0.0f}; });
    AddDisc(vertices, indices, segments, 1.0f, 1.0f);
    AddDisc(vertices, indices, segments, -1.0f, -1.0f);
    return std::make_unique<Mesh>("Cylinder", std::move(vertices), std::move(indices));
}

std::unique_ptr<Mesh> Mesh::CreateCapsule(int segments, int rings)
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Lower cap, side, upper cap: hemispheres of radius 0.5 around y = -0.5 and y = 0.5.
    auto cap = [](float from, float to, float centerY) {
        return [=](float t) {
            float angle = from + (to - from) * t;
            return std::tuple{std::cos(angle) * 0.5f, centerY + std::sin(angle) * 0.5f, std::sin(angle)};
        };
    };
    float half = std::numbers::pi_v<float> * 0.5f;
    // The three surfaces do not share vertices, but where they meet both have radius 0.5 and a
    // level normal, so the shading runs on without a crease. Texture v starts over at 0 in each.
    AddRevolution(vertices, indices, segments, rings, cap(-half, 0.0f, -0.5f));
    AddRevolution(vertices, indices, segments, 1, [](float t) { return std::tuple{0.5f, t - 0.5f, 0.0f}; });
    AddRevolution(vertices, indices, segments, rings, cap(0.0f, half, 0.5f));
    return std::make_unique<Mesh>("Capsule", std::move(vertices), std::move(indices));
}

std::unique_ptr<Mesh>
Mesh::FromJson(std::string name, const nlohmann::json& json, const std::string& file, std::string* error)
{
    auto fail = [&](const std::string& problem) {
        if (error)
        {
            *error = file + ": " + problem;
        }
        return nullptr;
    };
    // Appends a field's numbers to `out`. A missing field counts as success with nothing added,
    // which suits the optional ones; a caller that needs the field tests for it separately.
    auto floats = [&](const char* field, size_t width, std::vector<float>& out) {
        if (!json.contains(field))
        {
            return true;
        }
        const nlohmann::json& list = json[field];
        if (!list.is_array() || list.size() % width != 0)
        {
            return false;
        }
        for (const nlohmann::json& value : list)
        {
            if (!value.is_number())
            {
                return false;
            }
            out.push_back(value.get<float>());
        }
        return true;
    };
    if (!json.is_object())
    {
        return fail("expected an object with 'positions' and 'indices'");
    }
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    if (!json.contains("positions") || !floats("positions", 3, positions) || positions.empty())
    {
        return fail("field 'positions': expected a list of x, y, z numbers");
    }
    size_t count = positions.size() / 3;
    if (!floats("normals", 3, normals) || (!normals.empty() && normals.size() != positions.size()))
    {
        return fail("field 'normals': expected one x, y, z per position");
    }
    if (!floats("uvs", 2, uvs) || (!uvs.empty() && uvs.size() != count * 2))
    {
        return fail("field 'uvs': expected one u, v per position");
    }
    std::vector<uint32_t> indices;
    if (!json.contains("indices") || !json["indices"].is_array() || json["indices"].size() % 3 != 0)
    {
        return fail("field 'indices': expected a list of triangle corners (a multiple of 3)");
    }
    for (const nlohmann::json& value : json["indices"])
    {
        // The type test comes first and turns away negatives, fractions and text. With 4 positions
        // the highest index allowed is 3; this bound keeps the lookups below inside their arrays.
        if (!value.is_number_unsigned() || value.get<size_t>() >= count)
        {
            return fail("field 'indices': expected whole numbers below the count of positions");
        }
        indices.push_back(value.get<uint32_t>());
    }
    std::vector<MeshVertex> vertices;
    if (normals.empty())
    {
        // Flat shading: every triangle gets its own corners and face normal.
        std::vector<uint32_t> flatIndices;
        for (size_t i = 0; i < indices.size(); i += 3)
        {
            Vector3 p[3];
            for (int k = 0; k < 3; ++k)
            {
                size_t at = indices[i + k] * 3;
                p[k] = {positions[at], positions[at + 1], positions[at + 2]};
            }
            Vector3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
            // A triangle without area has a zero cross product, which cannot be normalised, so it
            // gets an upward normal.
            normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : Vector3(0, 1, 0);
            for (int k = 0; k < 3; ++k)
            {
                Vector2 uv =
                    uvs.empty() ? Vector2(0.0f) : Vector2(uvs[indices[i + k] * 2], uvs[indices[i + k] * 2 + 1]);
                flatIndices.push_back(static_cast<uint32_t>(vertices.size()));
                vertices.push_back({p[k], normal, uv});
            }
        }
        return std::make_unique<Mesh>(std::move(name), std::move(vertices), std::move(flatIndices));
    }
    for (size_t i = 0; i < count; ++i)
    {
        Vector3 normal{normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
        Vector2 uv = uvs.empty() ? Vector2(0.0f) : Vector2(uvs[i * 2], uvs[i * 2 + 1]);
        vertices.push_back(
            {{positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]}, glm::normalize(normal), uv});
    }
    return std::make_unique<Mesh>(std::move(name), std::move(vertices), std::move(indices));
}

} // namespace engine

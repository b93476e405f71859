#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct MeshVertex
{
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
};

/// Triangles in the node's local space, in metres. Primitives have the platform's sizes: a 1 m box, a
/// 0.5 m radius sphere, cylinder and capsule 2 m tall, and a 10 m by 10 m plane facing up.
class Mesh : public Object
{
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
        : _name(std::move(name))
        , _vertices(std::move(vertices))
        , _indices(std::move(indices))
    {}

    const std::string& GetName() const override { return _name; }

    const std::vector<MeshVertex>& GetVertices() const { return _vertices; }

    const std::vector<uint32_t>& GetIndices() const { return _indices; }

    static std::unique_ptr<Mesh> CreateBox();
    static std::unique_ptr<Mesh> CreatePlane();
    static std::unique_ptr<Mesh> CreateSphere(int segments = 24, int rings = 12);
    static std::unique_ptr<Mesh> CreateCylinder(int segments = 24);
    static std::unique_ptr<Mesh> CreateCapsule(int segments = 24, int rings = 6);
    /// From {"positions": [x, y, z, ...], "indices": [...], "normals"?: [...], "uvs"?: [...]}.
    /// Missing normals are made flat per triangle. Null with `error` naming `file` and the field.
    static std::unique_ptr<Mesh>
    FromJson(std::string name, const nlohmann::json& json, const std::string& file, std::string* error);

private:
    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
};

} // namespace engine

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine
{

/// Draws a mesh at its node under the flat light from above. `mesh` is a primitive ("Box", "Plane",
/// "Sphere", "Cylinder", "Capsule") or the id of an authored mesh in "meshes/<id>.json"; `texture`
/// (optional) is the id of "textures/<id>.png", multiplied by `color`.
class MeshRenderer : public Behaviour
{
public:
    std::string mesh = "Box";
    Color color;
    std::string texture;
    /// The material's main-texture offset, in texture widths.
    Vector2 textureOffset{0.0f};

    static void Describe(TypeBuilder<MeshRenderer>& type)
    {
        type.Field("mesh", &MeshRenderer::mesh)
            .Field("color", &MeshRenderer::color)
            .Field("texture", &MeshRenderer::texture)
            .Field("textureOffset", &MeshRenderer::textureOffset);
    }
};

} // namespace engine

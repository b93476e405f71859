#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine
{

/// A sprite in the world: a textured quad of `size` world units centred on its node, in the node's x-y
/// plane (seen from -z), tinted by `color` and alpha-blended over the scene. `sprite` is the id of
/// "textures/<id>.png" (empty draws a plain quad of the colour). Sprites sort among the world's
/// transparent quads by sorting layer, then `sortingOrder`, then farthest first. A billboard turns to
/// the camera that draws it; `textureOffset` moves the texture (in texture widths) for scrolling.
class SpriteRenderer : public Behaviour
{
public:
    std::string sprite;
    Color color;
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    /// A name from "render/sorting_layers.json"; "Default" when empty.
    std::string sortingLayerName;
    int sortingOrder = 0;
    bool billboard = false;
    Vector2 textureOffset{0.0f, 0.0f};

    static void Describe(TypeBuilder<SpriteRenderer>& type)
    {
        type.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("size", &SpriteRenderer::size)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY)
            .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
            .Field("sortingOrder", &SpriteRenderer::sortingOrder)
            .Field("billboard", &SpriteRenderer::billboard)
            .Field("textureOffset", &SpriteRenderer::textureOffset);
    }
};

} // namespace engine

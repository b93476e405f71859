#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine
{

class Mesh;
class Texture;

/// The flat light: a sun from above (slightly from the front right, so sides differ) and ambient fill.
/// A face lit head-on shows its colour exactly; the shader and the tests use this same formula.
struct FlatLight
{
    static inline const Vector3 kDirection = glm::normalize(Vector3(0.3f, 1.0f, -0.2f));
    static constexpr float kAmbient = 0.45f;

    /// Brightness 0..1 of a surface with this world normal.
    static float Shade(Vector3 normal)
    {
        return kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(glm::normalize(normal), kDirection));
    }
};

/// Where the scene is seen from, for one frame.
struct RenderView
{
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Color clearColor{0.16f, 0.18f, 0.22f, 1.0f};
};

struct MeshDraw
{
    const Mesh* mesh = nullptr;
    Matrix4 model{1.0f};
    Color color;
    const Texture* texture = nullptr;
    Vector2 textureOffset{0.0f};
};

/// A screen-space quad of the UI, in pixels from the lower-left corner of the screen.
struct UiQuad
{
    Rect rect;
    Color color;
    /// Null draws a fill.
    const Texture* texture = nullptr;
    /// Part of the texture, 0..1 from its top-left corner.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Pixels outside it are not drawn (rect masks); width 0 is no clip.
    Rect clip;
};

/// Everything one frame draws, in order: the scene's meshes from the view, then the UI quads in
/// painter's order. Collected by the render system, drawn by a renderer.
struct DrawList
{
    int width = 0;
    int height = 0;
    RenderView view;
    std::vector<MeshDraw> meshes;
    std::vector<UiQuad> ui;
};

} // namespace engine

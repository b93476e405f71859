#pragma once

#include "engine/camera/RenderTexture.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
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

/// The render environment as the mesh shader uses it: ambient light from the sky, the horizon and the
/// ground (blended by how a surface faces), and distance fog. The defaults give the flat light.
struct RenderEnvironment
{
    Color ambientSky{FlatLight::kAmbient, FlatLight::kAmbient, FlatLight::kAmbient, 1.0f};
    Color ambientEquator{FlatLight::kAmbient, FlatLight::kAmbient, FlatLight::kAmbient, 1.0f};
    Color ambientGround{FlatLight::kAmbient, FlatLight::kAmbient, FlatLight::kAmbient, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// 1 linear, 2 exponential, 3 exponential squared.
    int fogMode = 3;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;

    /// The ambient light on a surface with this world normal.
    Vector3 Ambient(Vector3 normal) const
    {
        float up = glm::normalize(normal).y;
        Vector3 equator(ambientEquator.r, ambientEquator.g, ambientEquator.b);
        Vector3 toward = up >= 0.0f ? Vector3(ambientSky.r, ambientSky.g, ambientSky.b)
                                    : Vector3(ambientGround.r, ambientGround.g, ambientGround.b);
        return glm::mix(equator, toward, std::abs(up));
    }

    /// How much of a surface's own colour is left at this distance from the camera (1: no fog).
    float FogFactor(float distance) const
    {
        if (!fog)
        {
            return 1.0f;
        }
        float factor = 1.0f;
        if (fogMode == 1)
        {
            factor = fogEnd > fogStart ? (fogEnd - distance) / (fogEnd - fogStart) : 1.0f;
        }
        else if (fogMode == 2)
        {
            factor = std::exp(-fogDensity * distance);
        }
        else
        {
            factor = std::exp(-(fogDensity * distance) * (fogDensity * distance));
        }
        return std::clamp(factor, 0.0f, 1.0f);
    }

    /// A lit, fogged surface colour: what the mesh shader draws.
    Color Shade(Color color, Vector3 normal, float distance) const
    {
        float sun =
            (1.0f - FlatLight::kAmbient) * std::max(0.0f, glm::dot(glm::normalize(normal), FlatLight::kDirection));
        Vector3 lit = Vector3(color.r, color.g, color.b) * (Ambient(normal) + Vector3(sun));
        float keep = FogFactor(distance);
        lit = glm::mix(Vector3(fogColor.r, fogColor.g, fogColor.b), lit, keep);
        return {lit.x, lit.y, lit.z, color.a};
    }
};

/// Where the scene is seen from, for one frame.
struct RenderView
{
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Color clearColor{0.16f, 0.18f, 0.22f, 1.0f};
    RenderEnvironment environment;
};

struct MeshDraw
{
    const Mesh* mesh = nullptr;
    Matrix4 model{1.0f};
    Color color;
    const Texture* texture = nullptr;
    Vector2 textureOffset{0.0f};
};

/// A quad of the UI: screen pixels from the lower-left corner for the screen, plane units for a quad
/// in the world. The corners are fractions of `rect` (lower-left, lower-right, upper-right,
/// upper-left for a whole rectangle); the same fractions pick the texture from `uv`, so a radial fill
/// is a few quads with cut corners.
struct UiQuad
{
    static constexpr std::array<Vector2, 4> kWhole{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};

    Rect rect;
    Color color;
    /// Null draws a fill.
    const Texture* texture = nullptr;
    /// A camera's render target instead of a texture (raw images showing a camera).
    const RenderTexture* renderTarget = nullptr;
    /// Part of the texture, 0..1 from its top-left corner.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Pixels outside it are not drawn (rect masks); width 0 is no clip.
    Rect clip;
    std::array<Vector2, 4> corners = kWhole;

    /// A corner in the rect's units.
    Vector2 Point(int corner) const
    {
        return {rect.x + corners[corner].x * rect.width, rect.y + corners[corner].y * rect.height};
    }

    /// A corner's texture coordinate, 0..1 from the texture's top-left.
    Vector2 Uv(int corner) const
    {
        return {uv.x + corners[corner].x * uv.width, uv.y + (1.0f - corners[corner].y) * uv.height};
    }

    bool IsWhole() const { return corners == kWhole; }
};

/// What a world quad is, for tests and the frame counts.
enum class WorldQuadKind
{
    Canvas,
    Text,
    Sprite,
};

/// A UI quad in the world: world-space canvases, world texts and sprites. `quad` lies in a plane that
/// `toWorld` places (x right, y up, seen from -z); its clip is applied on the plane. World quads draw
/// after the meshes, tested against their depth without writing it, alpha-blended; they are sorted
/// by sorting layer, order, then farthest first, and keep their list order within one group.
struct WorldQuad
{
    UiQuad quad;
    Matrix4 toWorld{1.0f};
    WorldQuadKind kind = WorldQuadKind::Canvas;
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// Distance from the camera to the origin of the canvas, text or sprite the quad belongs to.
    float distance = 0.0f;

    Vector3 Corner(int corner) const
    {
        Vector2 point = quad.Point(corner);
        return Vector3(toWorld * Vector4(point.x, point.y, 0.0f, 1.0f));
    }
};

/// One camera's draw into its render target, before the main view.
struct TargetPass
{
    const RenderTexture* target = nullptr;
    int width = 0;
    int height = 0;
    RenderView view;
    std::vector<MeshDraw> meshes;
    std::vector<WorldQuad> world;
};

/// Everything one frame draws, in order: the passes into render targets, then the scene's meshes
/// from the main view, the world quads, and the screen's UI quads in painter's order. Collected by
/// the render system, drawn by a renderer.
struct DrawList
{
    int width = 0;
    int height = 0;
    RenderView view;
    std::vector<TargetPass> targets;
    std::vector<MeshDraw> meshes;
    std::vector<WorldQuad> world;
    std::vector<UiQuad> ui;
};

} // namespace engine

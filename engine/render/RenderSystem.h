#pragma once

#include "DrawList.h"
#include "Mesh.h"
#include "Renderer.h"
#include "Texture.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class FontCache;
class Camera;
class ParticleSystem;

namespace ui
{
class Image;
class Text;
class WorldText;
struct TextLine;
struct UiDrawItem;
} // namespace ui

/// The engine's drawing: collects the frame's draw list from the scenes and hands it to a renderer, in
/// the render phase. First a pass for every enabled camera with a render target (by depth), then the
/// main camera's view: mesh renderers and the particles of systems whose node has an enabled
/// ParticleSystemRenderer, then the world's transparent quads (world-space canvases, world texts,
/// sprites), then the shown screen-space canvases (fills, images, raw images and texts in drawing
/// order). The render environment (ambient light, fog) comes from RenderSettings, the clear colour
/// from the camera. One per engine, through Engine::GetService<RenderSystem>(). Headless runs set no
/// renderer, so nothing is collected or drawn.
///
///     render.SetRenderer(std::make_unique<GlRenderer>(window));
///     engine.RunFrame(dt);                  // draws and presents
///     render.SaveScreenshot("shot.png");    // draws the current state again and writes it
class RenderSystem : public EngineService
{
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    /// Registers MeshRenderer and SpriteRenderer with the type registry.
    static void RegisterTypes(TypeRegistry& types);

    /// Takes the renderer and starts drawing every frame; null stops drawing.
    void SetRenderer(std::unique_ptr<Renderer> renderer);

    Renderer* GetRenderer() const { return _renderer.get(); }

    /// A primitive or an authored mesh ("meshes/<id>.json"), loaded once; null with one logged error
    /// naming the file when it is missing or bad.
    const Mesh* GetMesh(std::string_view name);
    /// "textures/<id>.png", loaded once; null with one logged error when missing or bad.
    const Texture* GetTexture(std::string_view id);

    /// The draw list of the current state for a screen of this size.
    DrawList Collect(int width, int height);
    /// Collects and draws, then presents.
    void RenderFrame();
    /// The active, enabled cameras with a render target, in drawing order (by depth).
    std::vector<const Camera*> TargetCameras() const;

    /// Render-target passes drawn by the renderer so far (none headless).
    int64_t TargetPassesDrawn() const { return _targetPassesDrawn; }

    /// Draws the current state and writes it as PNG; false with `error` when there is no renderer
    /// with pixels or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error);
    /// Draws the current state, then writes what its camera drew into `target` as PNG; false with
    /// `error` without a renderer with pixels, when no enabled camera draws into it, or when the file
    /// cannot be written.
    bool SaveTargetPng(const RenderTexture& target, const std::filesystem::path& file, std::string* error);

    void Tick(FramePhase phase, const Time& time) override;

    /// The view used when the scene has no camera: from above and behind, looking at the origin.
    static RenderView DefaultView(int width, int height);
    /// Where the default view is seen from.
    static inline const Vector3 kDefaultEye{0.0f, 14.0f, -12.0f};

    /// Rasterised pixels per font unit of world-space texts (world texts: per world unit of `fontSize`).
    static constexpr int kWorldTextPixels = 64;

    /// The position of a sorting layer named in "render/sorting_layers.json" ({"layers": [...]}; only
    /// "Default" without the file); an unknown name logs one error and sorts as "Default".
    int GetSortingLayer(std::string_view name);
    /// A sliced sprite's borders in pixels (left, bottom, right, top), from "textures/<id>.json"
    /// ({"border": [l, b, r, t]}); zero without that file.
    Vector4 GetSpriteBorder(std::string_view id);

    /// The fonts the UI texts are drawn and measured with (made on first use).
    FontCache& GetFonts();

private:
    int64_t _targetPassesDrawn = 0;

    /// What one camera sees: its layers, where it is, and where its draws go.
    struct Pass
    {
        int cullingMask = -1;
        Vector3 eye{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<MeshDraw>* meshes = nullptr;
        std::vector<WorldQuad>* world = nullptr;
    };

    /// How a graphic's units become the output's: screen pixels, or units on a world canvas's plane.
    struct UiSpace
    {
        /// Output units per canvas unit.
        float unitsPerCanvasUnit = 1.0f;
        /// Pixels a text is rasterised at per canvas unit of its font size.
        float textPixelsPerUnit = 1.0f;
        /// Whole output units keep screen texts sharp.
        bool snap = true;
    };

    void CollectPass(Pass& pass, const std::vector<ui::UiDrawItem>& items);
    void CollectNode(const Node& node, Pass& pass);
    void CollectParticles(const ParticleSystem& system, std::vector<MeshDraw>& meshes);
    void CollectWorldText(const ui::WorldText& text, Pass& pass);
    void CollectUi(DrawList& list, const std::vector<ui::UiDrawItem>& items);
    /// One graphic as quads in `space`'s units; false when it draws nothing.
    void AppendGraphic(const ui::UiDrawItem& item, UiQuad quad, const UiSpace& space, std::vector<UiQuad>& out);
    void AppendImage(const ui::Image& image, UiQuad quad, const UiSpace& space, std::vector<UiQuad>& out);
    void AppendText(
        const std::vector<ui::TextLine>& lines,
        int pixelSize,
        bool bold,
        float lineSpacing,
        int alignment,
        float unitsPerPixel,
        bool snap,
        const UiQuad& area,
        float groupAlpha,
        std::vector<UiQuad>& out);
    /// Matrix of a quad at `node` turned to the pass's camera (a billboard) or with the node.
    static Matrix4 Placement(const Node& node, const Pass& pass, bool faceCamera);

    Engine& _engine;
    std::unique_ptr<Renderer> _renderer;
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> _meshes;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> _textures;
    std::unique_ptr<FontCache> _fonts;
    std::optional<std::vector<std::string>> _sortingLayers;
    std::map<std::string, Vector4, std::less<>> _spriteBorders;
    std::map<std::string, bool, std::less<>> _unknownLayersLogged;
};

} // namespace engine

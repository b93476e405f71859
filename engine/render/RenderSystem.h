#pragma once

#include "DrawList.h"
#include "Mesh.h"
#include "Renderer.h"
#include "Texture.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class FontCache;
class ParticleSystem;

namespace ui
{
class Text;
}

/// The engine's drawing: collects the frame's draw list from the scenes (mesh renderers, and the
/// particles of systems whose node has an enabled ParticleSystemRenderer, then the shown screen-space
/// canvases: fills, images, raw images and texts in drawing order) and hands it to a renderer,
/// in the render phase. One per engine, through Engine::GetService<RenderSystem>(). Headless runs set
/// no renderer, so nothing is collected or drawn.
///
///     render.SetRenderer(std::make_unique<GlRenderer>(window));
///     engine.RunFrame(dt);                  // draws and presents
///     render.SaveScreenshot("shot.png");    // draws the current state again and writes it
class RenderSystem : public EngineService
{
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    /// Registers MeshRenderer with the type registry.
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
    /// Draws the current state and writes it as PNG; false with `error` when there is no renderer
    /// with pixels or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error);

    void Tick(FramePhase phase, const Time& time) override;

    /// The view used when the scene has no camera: from above and behind, looking at the origin.
    static RenderView DefaultView(int width, int height);

    /// The fonts the UI texts are drawn and measured with (made on first use).
    FontCache& GetFonts();

private:
    void CollectMeshes(const Node& node, DrawList& list, int cullingMask);
    void CollectParticles(const ParticleSystem& system, DrawList& list);
    void CollectUi(DrawList& list);
    void CollectText(const ui::Text& text, const UiQuad& area, float pixelsPerUnit, DrawList& list);

    Engine& _engine;
    std::unique_ptr<Renderer> _renderer;
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> _meshes;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> _textures;
    std::unique_ptr<FontCache> _fonts;
};

} // namespace engine

#pragma once

#include "Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class GlWindow;
class LifeToken;

/// Draws draw lists with OpenGL 3.3 core into a window's back buffer: first each camera target pass into
/// its own framebuffer, then meshes with the flat light, ambient and fog and depth, the world's quads
/// depth-tested without writing depth, then UI quads in painter's order with alpha blending. Meshes and textures are
/// uploaded on first use and again when a texture's version changes; GPU copies of destroyed ones are freed. The
/// window's context must be current on the calling thread.
class GlRenderer : public Renderer
{
public:
    explicit GlRenderer(GlWindow& window);
    ~GlRenderer() override;

    int GetWidth() const override;
    int GetHeight() const override;
    void Draw(const DrawList& list) override;
    void Present() override;
    std::unique_ptr<Texture> ReadPixels() override;
    std::unique_ptr<Texture> ReadTarget(const RenderTexture& target) override;

    /// Drawn after the frame and before it is presented (the developer overlay).
    std::vector<std::function<void()>> overlays;

    /// Draw calls of the last frame.
    int GetDrawCalls() const { return _drawCalls; }

private:
    /// The bound framebuffer's pixels, rows from the top, made opaque.
    std::unique_ptr<Texture> ReadBound(int width, int height, const std::string& name);
    struct GpuMesh;
    struct GpuTexture;
    struct GpuTarget;

    const GpuMesh& Upload(const class Mesh& mesh);
    unsigned Upload(const Texture& texture);
    GpuTarget& Target(const RenderTexture& texture, int width, int height);
    /// The GL texture a quad samples: its render target's picture, its texture, or white.
    unsigned TextureOf(const UiQuad& quad);
    /// Whether a quad's texture coordinates run past its texture, so it must wrap.
    static bool Repeats(const UiQuad& quad);
    void Clear(int width, int height, const Color& color);
    void DrawMeshes(const RenderView& view, const std::vector<MeshDraw>& meshes);
    void DrawWorld(const RenderView& view, const std::vector<WorldQuad>& quads);
    void DrawUi(const DrawList& list);
    void FreeDestroyed();

    GlWindow& _window;
    unsigned _meshProgram = 0;
    unsigned _uiProgram = 0;
    unsigned _worldProgram = 0;
    unsigned _worldVao = 0;
    unsigned _worldVbo = 0;
    unsigned _blackTexture = 0;
    unsigned _clampSampler = 0;
    unsigned _uiVao = 0;
    unsigned _uiVbo = 0;
    unsigned _whiteTexture = 0;
    std::unordered_map<int, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<int, std::unique_ptr<GpuTexture>> _textures;
    std::unordered_map<int, std::unique_ptr<GpuTarget>> _targets;
    int _drawCalls = 0;
};

} // namespace engine

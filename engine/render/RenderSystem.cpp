#include "RenderSystem.h"

#include "FontCache.h"
#include "MeshRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine
{

RenderSystem::RenderSystem(Engine& engine) : _engine(engine)
{
    _meshes["Box"] = Mesh::CreateBox();
    _meshes["Plane"] = Mesh::CreatePlane();
    _meshes["Sphere"] = Mesh::CreateSphere();
    _meshes["Cylinder"] = Mesh::CreateCylinder();
    _meshes["Capsule"] = Mesh::CreateCapsule();
}

RenderSystem::~RenderSystem()
{
    _engine.Unsubscribe(*this);
    if (auto* ui = _engine.FindService<ui::UiSystem>())
    {
        ui->SetTextMeasure(nullptr);
    }
    // GPU objects of the meshes and textures go with the renderer, first.
    _renderer.reset();
}

void RenderSystem::RegisterTypes(TypeRegistry& types)
{
    types.Register<MeshRenderer>("MeshRenderer");
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer)
{
    _renderer = std::move(renderer);
    if (_renderer)
    {
        // Layouts that fit their text measure it with the fonts that draw it.
        _engine.GetService<ui::UiSystem>().SetTextMeasure([this](const ui::Text& text) {
            FontCache& fonts = GetFonts();
            bool bold = text.fontStyle == ui::FontStyle::Bold;
            Vector2 size{0.0f, 0.0f};
            for (const ui::TextLine& line : text.GetLines())
            {
                float width = 0.0f;
                for (const ui::TextRun& run : line.runs)
                {
                    width += fonts.Measure(run.text, text.fontSize, run.bold || bold).x;
                }
                size.x = std::max(size.x, width);
                size.y += static_cast<float>(fonts.LineHeight(text.fontSize, bold)) * text.lineSpacing;
            }
            return size;
        });
        _engine.Subscribe(FramePhase::Render, *this);
    }
    else
    {
        _engine.Unsubscribe(*this);
    }
}

const Mesh* RenderSystem::GetMesh(std::string_view name)
{
    if (auto it = _meshes.find(name); it != _meshes.end())
    {
        return it->second.get();
    }
    std::string error;
    std::optional<nlohmann::json> json = _engine.GetAssets().ReadJson("meshes", name, &error);
    std::unique_ptr<Mesh> mesh;
    if (json)
    {
        mesh = Mesh::FromJson(std::string(name), *json, "meshes/" + std::string(name) + ".json", &error);
    }
    if (!mesh)
    {
        Log::Error("Mesh '" + std::string(name) + "': " + error);
    }
    // A bad mesh is remembered as none, so the error is logged once and not every frame.
    const Mesh* loaded = mesh.get();
    _meshes.emplace(std::string(name), std::move(mesh));
    return loaded;
}

const Texture* RenderSystem::GetTexture(std::string_view id)
{
    if (auto it = _textures.find(id); it != _textures.end())
    {
        return it->second.get();
    }
    std::filesystem::path file = _engine.GetAssets().PathOf("textures", id, ".png");
    std::string error = "'" + std::string(id) + "' is not a valid texture id";
    std::unique_ptr<Texture> texture = file.empty() ? nullptr : Texture::LoadPng(std::string(id), file, &error);
    if (!texture)
    {
        Log::Error("Texture: " + error);
    }
    const Texture* loaded = texture.get();
    _textures.emplace(std::string(id), std::move(texture));
    return loaded;
}

RenderView RenderSystem::DefaultView(int width, int height)
{
    RenderView view;
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Left-handed like the scene: +z forward, +x right, +y up.
    view.view = glm::lookAtLH(Vector3(0.0f, 14.0f, -12.0f), Vector3(0.0f), math::kUp);
    view.projection = glm::perspectiveLH_NO(glm::radians(50.0f), aspect, 0.3f, 1000.0f);
    return view;
}

void RenderSystem::CollectMeshes(const Node& node, DrawList& list, int cullingMask)
{
    if (!node.IsActiveSelf())
    {
        return;
    }
    bool layerShown = node.GetLayer() < 0 || node.GetLayer() > 31 || (cullingMask & (1 << node.GetLayer())) != 0;
    for (MeshRenderer* renderer : node.GetComponents<MeshRenderer>())
    {
        if (!layerShown || !renderer->IsActiveAndEnabled())
        {
            continue;
        }
        const Mesh* mesh = GetMesh(renderer->mesh);
        if (!mesh)
        {
            continue;
        }
        MeshDraw draw{.mesh = mesh, .model = node.GetLocalToWorld(), .color = renderer->color};
        if (!renderer->texture.empty())
        {
            draw.texture = GetTexture(renderer->texture);
            draw.textureOffset = renderer->textureOffset;
        }
        list.meshes.push_back(draw);
    }
    if (auto* particles = node.GetComponent<ParticleSystem>())
    {
        auto* drawer = node.GetComponent<ParticleSystemRenderer>();
        if (drawer && drawer->IsActiveAndEnabled() && particles->IsActiveAndEnabled())
        {
            CollectParticles(*particles, list);
        }
    }
    for (const auto& child : node.GetChildren())
    {
        CollectMeshes(*child, list, cullingMask);
    }
}

void RenderSystem::CollectParticles(const ParticleSystem& system, DrawList& list)
{
    // Simple particles: small lit cubes of the start size and colour, fading out over their lifetime.
    const Mesh* cube = GetMesh("Box");
    for (const Particle& particle : system.GetParticles())
    {
        float left = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
        Color color = system.startColor;
        color.a *= std::clamp(left, 0.0f, 1.0f);
        Matrix4 model = glm::scale(glm::translate(Matrix4(1.0f), particle.position), Vector3(system.startSize));
        list.meshes.push_back({.mesh = cube, .model = model, .color = color});
    }
}

FontCache& RenderSystem::GetFonts()
{
    if (!_fonts)
    {
        _fonts = std::make_unique<FontCache>();
    }
    return *_fonts;
}

void RenderSystem::CollectUi(DrawList& list)
{
    auto* ui = _engine.FindService<ui::UiSystem>();
    if (!ui)
    {
        return;
    }
    Vector2 screen = ui->GetScreenSize();
    // The UI lays out on its own screen size; the quads are stretched onto the drawable.
    Vector2 scale{
        screen.x > 0.0f ? static_cast<float>(list.width) / screen.x : 1.0f,
        screen.y > 0.0f ? static_cast<float>(list.height) / screen.y : 1.0f};
    auto toPixels = [&](Rect r) { return Rect{r.x * scale.x, r.y * scale.y, r.width * scale.x, r.height * scale.y}; };
    for (const ui::UiDrawItem& item : ui->BuildDrawList())
    {
        // TODO: world-space canvases are not drawn yet.
        if (item.worldSpace || !item.graphic || !item.graphic->IsDrawn())
        {
            continue;
        }
        UiQuad quad{.rect = toPixels(item.rect), .color = item.color};
        if (item.clipped)
        {
            quad.clip = toPixels(item.clipRect);
            if (quad.clip.width <= 0.0f || quad.clip.height <= 0.0f)
            {
                continue;
            }
        }
        if (const auto* text = dynamic_cast<const ui::Text*>(item.graphic))
        {
            float pixelsPerUnit = (item.canvas ? item.canvas->GetScaleFactor(screen) : 1.0f) * scale.y;
            CollectText(*text, quad, pixelsPerUnit, list);
            continue;
        }
        if (const auto* image = dynamic_cast<const ui::Image*>(item.graphic))
        {
            if (!image->GetSprite().empty())
            {
                quad.texture = GetTexture(image->GetSprite());
            }
            if (image->type == ui::ImageType::Filled && image->fillMethod != ui::FillMethod::Radial360)
            {
                // Horizontal and vertical fills cut the quad and its texture alike; radial fills draw whole.
                float amount = image->GetFillAmount();
                bool horizontal = image->fillMethod == ui::FillMethod::Horizontal;
                bool fromEnd = image->fillOrigin == 1;
                float& position = horizontal ? quad.rect.x : quad.rect.y;
                float& size = horizontal ? quad.rect.width : quad.rect.height;
                float& uvPosition = horizontal ? quad.uv.x : quad.uv.y;
                float& uvSize = horizontal ? quad.uv.width : quad.uv.height;
                float cut = size * (1.0f - amount);
                // uv runs from the texture's top, the rect from the screen's bottom.
                bool uvFromEnd = horizontal ? fromEnd : !fromEnd;
                if (fromEnd)
                {
                    position += cut;
                }
                if (uvFromEnd)
                {
                    uvPosition += uvSize * (1.0f - amount);
                }
                size -= cut;
                uvSize *= amount;
            }
        }
        else if (const auto* raw = dynamic_cast<const ui::RawImage*>(item.graphic))
        {
            // TODO: camera render targets shown in raw images are not drawn yet.
            if (!raw->texture.empty())
            {
                quad.texture = GetTexture(raw->texture);
            }
            // A raw image's uvRect counts from the texture's bottom.
            quad.uv = {raw->uvRect.x, 1.0f - raw->uvRect.y - raw->uvRect.height, raw->uvRect.width, raw->uvRect.height};
        }
        list.ui.push_back(quad);
    }
}

void RenderSystem::CollectText(const ui::Text& text, const UiQuad& area, float pixelsPerUnit, DrawList& list)
{
    FontCache& fonts = GetFonts();
    if (!fonts.IsAvailable())
    {
        return;
    }
    int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)));
    bool bold = text.fontStyle == ui::FontStyle::Bold;
    std::vector<ui::TextLine> lines = text.GetLines();
    float lineHeight = static_cast<float>(fonts.LineHeight(pixelSize, bold)) * text.lineSpacing;
    float total = lineHeight * static_cast<float>(lines.size());
    int anchor = static_cast<int>(text.alignment);
    int column = anchor % 3;
    int row = anchor / 3;
    const Rect& r = area.rect;
    // Rows: 0 upper, 1 middle, 2 lower; the rect's y is its bottom.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
    // Runs carry the text's colour; the canvas groups' alpha comes from the item.
    float groupAlpha = text.color.a > 0.0f ? area.color.a / text.color.a : 0.0f;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        float width = 0.0f;
        for (const ui::TextRun& run : lines[i].runs)
        {
            width += fonts.Measure(run.text, pixelSize, run.bold || bold).x;
        }
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) * 0.5f : r.x + r.width - width;
        float lineTop = top - lineHeight * static_cast<float>(i);
        for (const ui::TextRun& run : lines[i].runs)
        {
            const Texture* glyphs = fonts.Rasterize(run.text, pixelSize, run.bold || bold);
            if (!glyphs)
            {
                continue;
            }
            UiQuad quad = area;
            float w = static_cast<float>(glyphs->GetWidth());
            float h = static_cast<float>(glyphs->GetHeight());
            // Whole pixels keep the glyphs sharp.
            quad.rect = {std::round(x), std::round(lineTop - h), w, h};
            quad.texture = glyphs;
            quad.color = run.color;
            quad.color.a *= groupAlpha;
            list.ui.push_back(quad);
            x += w;
        }
    }
}

DrawList RenderSystem::Collect(int width, int height)
{
    DrawList list;
    list.width = width;
    list.height = height;
    list.view = DefaultView(width, height);
    // The main camera (tagged "MainCamera") when there is one; the default view otherwise.
    int cullingMask = -1;
    if (const Camera* camera = Camera::GetMain(); camera && !camera->targetTexture)
    {
        list.view.view = camera->GetViewMatrix();
        list.view.projection = camera->GetProjectionMatrix();
        cullingMask = camera->cullingMask;
    }
    SceneManager& scenes = _engine.GetScenes();
    auto collectScene = [&](const Scene& scene) {
        for (const auto& root : scene.GetRootNodes())
        {
            CollectMeshes(*root, list, cullingMask);
        }
    };
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
    {
        collectScene(scenes.GetSceneAt(i));
    }
    collectScene(scenes.GetKeepAliveScene());
    CollectUi(list);
    return list;
}

void RenderSystem::RenderFrame()
{
    if (!_renderer)
    {
        return;
    }
    _renderer->Draw(Collect(_renderer->GetWidth(), _renderer->GetHeight()));
    _renderer->Present();
    if (_fonts)
    {
        _fonts->EndFrame();
    }
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string* error)
{
    if (!_renderer)
    {
        if (error)
        {
            *error = "no renderer to take a screenshot with";
        }
        return false;
    }
    _renderer->Draw(Collect(_renderer->GetWidth(), _renderer->GetHeight()));
    std::unique_ptr<Texture> pixels = _renderer->ReadPixels();
    if (!pixels)
    {
        if (error)
        {
            *error = "this renderer has no pixels to save";
        }
        return false;
    }
    return pixels->SavePng(file, error);
}

void RenderSystem::Tick(FramePhase, const Time&)
{
    RenderFrame();
}

} // namespace engine

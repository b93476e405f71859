/*
 * Turns the scene and the UI into a draw list and hands it to the renderer. Collect fills the
 * list: a pass for each active camera with a render target, then the main view, then the screen's
 * UI. Each pass walks the node trees for meshes and quads, adds world-space canvases and sorts the
 * quads for blending. Graphics on screen and in the world share the AppendGraphic code and differ
 * by the UiSpace passed in. Meshes and textures are loaded on first use and cached, and the list
 * holds plain pointers to them, so they must outlive the draw.
 */
#include "RenderSystem.h"

#include "FontCache.h"
#include "MeshRenderer.h"
#include "SpriteRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/core/RenderSettings.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

// --- Contents ---
// Assets: meshes, textures, sprite borders, sorting layers.
// Passes: what one camera sees (meshes, particles, sprites, world texts, world-space canvases).
// UI graphics as quads: images (simple, sliced, filled), raw images, texts.
// The frame: target passes, the main view, the screen's UI.

namespace engine
{

RenderSystem::RenderSystem(Engine& engine) : _engine(engine)
{
    // Primitives go into the same cache as authored meshes, so GetMesh finds them by name and does
    // not look for a file called "Box" or the like.
    _meshes["Box"] = Mesh::CreateBox();
    _meshes["Plane"] = Mesh::CreatePlane();
    _meshes["Sphere"] = Mesh::CreateSphere();
    _meshes["Cylinder"] = Mesh::CreateCylinder();
    _meshes["Capsule"] = Mesh::CreateCapsule();
}

RenderSystem::~RenderSystem()
{
    _engine.Unsubscribe(*this);
    // The measuring function captures this object, so it is removed before the fonts it uses are
    // gone. The service is looked up with a null test because the UI system may not be there.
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
    types.Register<SpriteRenderer>("SpriteRenderer");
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

// Looks in the cache first and reads the JSON file only on a miss. Returns null for a mesh that
// failed to load, so callers must test the result; the cache keeps ownership.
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

// Returns the border as left, bottom, right, top in x, y, z, w, measured in texture pixels. The
// file is optional: without one the border is zero and nothing is logged.
Vector4 RenderSystem::GetSpriteBorder(std::string_view id)
{
    if (auto it = _spriteBorders.find(id); it != _spriteBorders.end())
    {
        return it->second;
    }
    Vector4 border{0.0f};
    std::filesystem::path file = _engine.GetAssets().PathOf("textures", id, ".json");
    if (!file.empty() && std::filesystem::exists(file))
    {
        std::string error;
        std::optional<nlohmann::json> json = _engine.GetAssets().ReadJson("textures", id, &error);
        const nlohmann::json* list = json && json->contains("border") ? &(*json)["border"] : nullptr;
        bool valid = list && list->is_array() && list->size() == 4;
        // `valid` ends the loop at the first bad entry. Entries before it may have been stored by
        // then, which is why the border is set back to zero afterwards.
        for (size_t i = 0; valid && i < 4; ++i)
        {
            valid = (*list)[i].is_number() && (*list)[i].get<float>() >= 0.0f;
            if (valid)
            {
                border[static_cast<int>(i)] = (*list)[i].get<float>();
            }
        }
        if (!valid)
        {
            Log::Error(
                error.empty()
                    ? file.string() + ": \"border\" must be four numbers of 0 or more (left, bottom, right, top)"
                    : error);
            border = Vector4{0.0f};
        }
    }
    _spriteBorders.emplace(std::string(id), border);
    return border;
}

// A layer's place in the file is its sort value. With the layers Back, Default, Front, the name
// Front gives 2, an empty name gives 1, and an unknown name is logged once and gives 1 as well.
int RenderSystem::GetSortingLayer(std::string_view name)
{
    if (!_sortingLayers)
    {
        _sortingLayers = std::vector<std::string>{"Default"};
        std::filesystem::path file = _engine.GetAssets().PathOf("render", "sorting_layers", ".json");
        if (std::filesystem::exists(file))
        {
            std::string error;
            std::optional<nlohmann::json> json = _engine.GetAssets().ReadJson("render", "sorting_layers", &error);
            if (json && json->contains("layers") && (*json)["layers"].is_array())
            {
                _sortingLayers->clear();
                for (const auto& layer : (*json)["layers"])
                {
                    // An entry that is not text still takes up a place, so the layers after it
                    // keep their numbers.
                    _sortingLayers->push_back(layer.is_string() ? layer.get<std::string>() : std::string());
                }
            }
            else
            {
                Log::Error(error.empty() ? file.string() + ": expected {\"layers\": [names]}" : error);
            }
        }
    }
    std::string_view wanted = name.empty() ? std::string_view("Default") : name;
    for (size_t i = 0; i < _sortingLayers->size(); ++i)
    {
        if ((*_sortingLayers)[i] == wanted)
        {
            return static_cast<int>(i);
        }
    }
    if (!_unknownLayersLogged.contains(wanted))
    {
        _unknownLayersLogged.emplace(std::string(wanted), true);
        Log::Error(
            "Sorting layer '" + std::string(wanted) + "' is not in render/sorting_layers.json; it sorts as Default");
    }
    if (wanted != "Default")
    {
        // The recursion goes one level deep at most: if Default is missing too, that call returns
        // 0.
        return GetSortingLayer("Default");
    }
    return 0;
}

RenderView RenderSystem::DefaultView(int width, int height)
{
    RenderView view;
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Left-handed like the scene: +z forward, +x right, +y up.
    view.view = glm::lookAtLH(kDefaultEye, Vector3(0.0f), math::kUp);
    // The NO variant maps depth to -1..1, which is OpenGL's clip range by default.
    view.projection = glm::perspectiveLH_NO(glm::radians(50.0f), aspect, 0.3f, 1000.0f);
    return view;
}

// --- Passes ---

Matrix4 RenderSystem::Placement(const Node& node, const Pass& pass, bool faceCamera)
{
    // The node's rotation is replaced only when it faces the camera; its position and the scale
    // inherited from its parents are kept.
    if (!faceCamera)
    {
        return node.GetLocalToWorld();
    }
    // Turned as the camera is, so the quad's front faces it and its up is the camera's up.
    return glm::translate(Matrix4(1.0f), node.GetPosition()) * glm::mat4_cast(pass.rotation) *
           glm::scale(Matrix4(1.0f), node.GetLossyScale());
}

void RenderSystem::CollectNode(const Node& node, Pass& pass)
{
    // An inactive node ends the walk here, so its whole subtree is left out.
    if (!node.IsActiveSelf())
    {
        return;
    }
    // Layers outside 0..31 have no bit in the mask and are shown regardless. A mask of 5 shows
    // layers 0 and 2 and hides 1. A hidden layer drops only this node's own components; the
    // children are still visited below and tested by their own layer.
    bool layerShown = node.GetLayer() < 0 || node.GetLayer() > 31 || (pass.cullingMask & (1 << node.GetLayer())) != 0;
    if (layerShown)
    {
        for (MeshRenderer* renderer : node.GetComponents<MeshRenderer>())
        {
            if (!renderer->IsActiveAndEnabled())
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
            pass.meshes->push_back(draw);
        }
        if (auto* particles = node.GetComponent<ParticleSystem>())
        {
            auto* drawer = node.GetComponent<ParticleSystemRenderer>();
            if (drawer && drawer->IsActiveAndEnabled() && particles->IsActiveAndEnabled())
            {
                CollectParticles(*particles, *pass.meshes);
            }
        }
        for (SpriteRenderer* sprite : node.GetComponents<SpriteRenderer>())
        {
            if (!sprite->IsActiveAndEnabled())
            {
                continue;
            }
            WorldQuad quad;
            quad.kind = WorldQuadKind::Sprite;
            quad.quad.rect = {-sprite->size.x * 0.5f, -sprite->size.y * 0.5f, sprite->size.x, sprite->size.y};
            quad.quad.color = sprite->color;
            if (!sprite->sprite.empty())
            {
                quad.quad.texture = GetTexture(sprite->sprite);
                // A named texture that cannot be loaded hides the sprite, while a sprite with no
                // name is drawn as plain colour.
                if (!quad.quad.texture)
                {
                    continue;
                }
            }
            // The offset moves the texture under the quad; v runs up in the offset, down in uv.
            Rect& uv = quad.quad.uv;
            uv.x += sprite->textureOffset.x;
            uv.y -= sprite->textureOffset.y;
            // A flip starts at the far edge and runs back: x = 0, width = 1 becomes x = 1, width =
            // -1.
            if (sprite->flipX)
            {
                uv.x += uv.width;
                uv.width = -uv.width;
            }
            if (sprite->flipY)
            {
                uv.y += uv.height;
                uv.height = -uv.height;
            }
            quad.toWorld = Placement(node, pass, sprite->billboard);
            quad.sortingLayer = GetSortingLayer(sprite->sortingLayerName);
            quad.sortingOrder = sprite->sortingOrder;
            quad.distance = glm::length(node.GetPosition() - pass.eye);
            pass.world->push_back(quad);
        }
        for (ui::WorldText* text : node.GetComponents<ui::WorldText>())
        {
            if (text->IsActiveAndEnabled())
            {
                CollectWorldText(*text, pass);
            }
        }
    }
    for (const auto& child : node.GetChildren())
    {
        CollectNode(*child, pass);
    }
}

void RenderSystem::CollectParticles(const ParticleSystem& system, std::vector<MeshDraw>& meshes)
{
    // Simple particles: small lit cubes of the start size and colour, fading out over their lifetime.
    const Mesh* cube = GetMesh("Box");
    for (const Particle& particle : system.GetParticles())
    {
        // The share of life left scales the alpha: age 1 of lifetime 4 gives 0.75. A lifetime of
        // zero gives 0 rather than a division by zero, and the clamp covers particles past their
        // lifetime.
        float left = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
        Color color = system.startColor;
        color.a *= std::clamp(left, 0.0f, 1.0f);
        // The position is used as it stands, without the node's transform, so particles are placed
        // in world space.
        Matrix4 model = glm::scale(glm::translate(Matrix4(1.0f), particle.position), Vector3(system.startSize));
        meshes.push_back({.mesh = cube, .model = model, .color = color});
    }
}

void RenderSystem::CollectWorldText(const ui::WorldText& text, Pass& pass)
{
    if (text.text.empty() || text.fontSize <= 0.0f || !GetFonts().IsAvailable())
    {
        return;
    }
    // Glyphs are rasterised at one fixed pixel size whatever the font size, and the factor
    // fontSize / kWorldTextPixels brings them to world units. The font size thus changes how large
    // the text is, not how many pixels it has.
    std::vector<UiQuad> quads;
    UiQuad area{.color = text.color};
    // A zero-size area at the node's origin: the alignment says which point of the text sits there.
    AppendText(
        ui::RichText::Parse(text.text, text.color, false, true),
        kWorldTextPixels,
        false,
        1.0f,
        static_cast<int>(text.alignment),
        text.fontSize / static_cast<float>(kWorldTextPixels),
        false,
        area,
        1.0f,
        quads);
    Matrix4 toWorld = Placement(text.GetNode(), pass, text.faceCamera);
    float distance = glm::length(text.GetNode().GetPosition() - pass.eye);
    for (const UiQuad& quad : quads)
    {
        pass.world->push_back(
            {.quad = quad,
             .toWorld = toWorld,
             .kind = WorldQuadKind::Text,
             .sortingLayer = GetSortingLayer(""),
             .distance = distance});
    }
}

namespace
{

/// Cuts a quad to a clip rect on its plane (world quads cannot use the screen's scissor).
bool ClipOnPlane(UiQuad& quad)
{
    // An empty clip means the quad is not masked. CollectPass has already dropped items whose mask
    // is empty, so the two cases are not mixed up.
    if (quad.clip.width <= 0.0f && quad.clip.height <= 0.0f)
    {
        return true;
    }
    const Rect& r = quad.rect;
    if (r.width == 0.0f || r.height == 0.0f)
    {
        return false;
    }
    // The clip in fractions of the rect, so corners and texture follow together.
    float x0 = (quad.clip.x - r.x) / r.width;
    // A rect from x = 0 to 100 and a clip from 25 to 75 give x0 = 0.25 and x1 = 0.75, the limits
    // the corners are clamped to.
    float x1 = (quad.clip.x + quad.clip.width - r.x) / r.width;
    float y0 = (quad.clip.y - r.y) / r.height;
    float y1 = (quad.clip.y + quad.clip.height - r.y) / r.height;
    // A rect with negative width or height turns the limits round, and std::clamp needs the lower
    // one first.
    if (x0 > x1)
    {
        std::swap(x0, x1);
    }
    if (y0 > y1)
    {
        std::swap(y0, y1);
    }
    for (Vector2& corner : quad.corners)
    {
        corner = {std::clamp(corner.x, x0, x1), std::clamp(corner.y, y0, y1)};
    }
    quad.clip = {};
    // Nothing left when the clamped corners enclose no area.
    float twiceArea = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        const Vector2& a = quad.corners[i];
        const Vector2& b = quad.corners[(i + 1) % 4];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return std::abs(twiceArea) > 1e-6f;
}

} // namespace

// Gathers what one camera sees into the lists the pass points at, then sorts the quads. Sorting
// comes last because sprites, texts and canvases all share one order.
void RenderSystem::CollectPass(Pass& pass, const std::vector<ui::UiDrawItem>& items)
{
    SceneManager& scenes = _engine.GetScenes();
    auto collectScene = [&](const Scene& scene) {
        for (const auto& root : scene.GetRootNodes())
        {
            CollectNode(*root, pass);
        }
    };
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
    {
        collectScene(scenes.GetSceneAt(i));
    }
    collectScene(scenes.GetKeepAliveScene());

    // World-space canvases: their graphics on the canvas's plane, in the canvas's own drawing order.
    std::vector<UiQuad> quads;
    for (const ui::UiDrawItem& item : items)
    {
        if (!item.worldSpace || !item.graphic || !item.graphic->IsDrawn() || !item.canvas)
        {
            continue;
        }
        const ui::Canvas* root = item.canvas->GetRootCanvas();
        const Node& canvasNode = root->GetNode();
        // The root canvas's layer decides for the graphics under it; their own layers are not
        // looked at.
        int layer = canvasNode.GetLayer();
        if (layer >= 0 && layer <= 31 && (pass.cullingMask & (1 << layer)) == 0)
        {
            continue;
        }
        Vector3 scale = canvasNode.GetLocalScale();
        // World text is rasterised at two pixels per canvas unit: font size 20 becomes 40 pixels.
        // Snapping is off because rounding to whole units on the canvas's plane would shift the
        // glyphs.
        UiSpace space{.unitsPerCanvasUnit = std::abs(scale.y), .textPixelsPerUnit = 2.0f, .snap = false};
        UiQuad quad{.rect = item.rect, .color = item.color};
        if (item.clipped)
        {
            // A mask with no area left hides everything under it.
            if (item.clipRect.width <= 0.0f || item.clipRect.height <= 0.0f)
            {
                continue;
            }
            quad.clip = item.clipRect;
        }
        quads.clear();
        AppendGraphic(item, quad, space, quads);
        // Each piece takes the canvas's distance rather than its own, so pieces of equal order tie
        // in the sort and keep the canvas's drawing order.
        float distance = glm::length(canvasNode.GetPosition() - pass.eye);
        for (UiQuad& piece : quads)
        {
            if (ClipOnPlane(piece))
            {
                pass.world->push_back(
                    {.quad = piece,
                     .toWorld = item.toWorld,
                     .kind = WorldQuadKind::Canvas,
                     .sortingLayer = GetSortingLayer(""),
                     .sortingOrder = item.sortingOrder,
                     .distance = distance});
            }
        }
    }
    // Transparent quads: by layer, by order, farthest first; quads of one owner keep their order.
    std::stable_sort(pass.world->begin(), pass.world->end(), [](const WorldQuad& a, const WorldQuad& b) {
        if (a.sortingLayer != b.sortingLayer)
        {
            return a.sortingLayer < b.sortingLayer;
        }
        if (a.sortingOrder != b.sortingOrder)
        {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.distance > b.distance;
    });
}

FontCache& RenderSystem::GetFonts()
{
    if (!_fonts)
    {
        _fonts = std::make_unique<FontCache>();
    }
    return *_fonts;
}

// --- UI graphics as quads ---

void RenderSystem::AppendGraphic(
    const ui::UiDrawItem& item, UiQuad quad, const UiSpace& space, std::vector<UiQuad>& out)
{
    // The graphic's type picks the path: texts and images are handed on, a raw image only adjusts
    // the quad, and another type falls through to a plain quad in the item's colour.
    if (const auto* text = dynamic_cast<const ui::Text*>(item.graphic))
    {
        if (!GetFonts().IsAvailable())
        {
            return;
        }
        // Font size 14 at 1.5 pixels per unit is 21 pixels. The clamp keeps a tiny or huge scale
        // from asking the fonts for 0 pixels or for more than 512.
        int pixelSize = std::clamp(static_cast<int>(std::lround(text->fontSize * space.textPixelsPerUnit)), 1, 512);
        // Brings the rasterised size back to the wanted one, undoing the rounding and the clamp:
        // size 14 on a canvas scaled by 0.01, rasterised at 28 pixels, gives 0.14 / 28 = 0.005
        // units per pixel.
        float unitsPerPixel =
            static_cast<float>(text->fontSize) * space.unitsPerCanvasUnit / static_cast<float>(pixelSize);
        // On screen one glyph pixel covers exactly one drawable pixel, so the text is not
        // resampled.
        if (space.snap)
        {
            unitsPerPixel = 1.0f;
        }
        // Runs carry the text's colour; the canvas groups' alpha comes from the item.
        float groupAlpha = text->color.a > 0.0f ? quad.color.a / text->color.a : 0.0f;
        // Dividing the item's alpha by the text's own leaves the groups' share: 0.25 / 0.5 = 0.5.
        // Without it the text's alpha would count twice, once in the run and once in the item.
        AppendText(
            text->GetLines(),
            pixelSize,
            text->fontStyle == ui::FontStyle::Bold,
            text->lineSpacing,
            static_cast<int>(text->alignment),
            unitsPerPixel,
            space.snap,
            quad,
            groupAlpha,
            out);
        return;
    }
    if (const auto* image = dynamic_cast<const ui::Image*>(item.graphic))
    {
        AppendImage(*image, quad, space, out);
        return;
    }
    // A render texture wins over a named one. The uvRect is turned over for coordinates that run
    // down: y = 0, height = 0.25 becomes 1 - 0 - 0.25 = 0.75, the bottom quarter of the texture.
    if (const auto* raw = dynamic_cast<const ui::RawImage*>(item.graphic))
    {
        if (const auto* target = dynamic_cast<const RenderTexture*>(raw->renderTexture.Get()))
        {
            quad.renderTarget = target;
        }
        else if (!raw->texture.empty())
        {
            quad.texture = GetTexture(raw->texture);
        }
        // A raw image's uvRect counts from the texture's bottom.
        quad.uv = {raw->uvRect.x, 1.0f - raw->uvRect.y - raw->uvRect.height, raw->uvRect.width, raw->uvRect.height};
    }
    out.push_back(quad);
}

void RenderSystem::AppendImage(const ui::Image& image, UiQuad quad, const UiSpace& space, std::vector<UiQuad>& out)
{
    if (!image.GetSprite().empty())
    {
        quad.texture = GetTexture(image.GetSprite());
    }
    // Without a texture there is no size to measure borders against, and with a zero border nine
    // pieces would show what one does, so both fall through to the plain quad.
    if (image.type == ui::ImageType::Sliced && quad.texture)
    {
        Vector4 border = GetSpriteBorder(image.GetSprite());
        if (border != Vector4{0.0f})
        {
            // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
            float width = static_cast<float>(quad.texture->GetWidth());
            float height = static_cast<float>(quad.texture->GetHeight());
            const Rect& r = quad.rect;
            float scale = space.unitsPerCanvasUnit;
            // Borders wider than the rect shrink together, as the platform does.
            float fitX = std::min(1.0f, std::abs(r.width) / std::max(1e-6f, (border.x + border.z) * scale));
            // Borders of 10 and 10 at scale 2 need 40; a rect 30 wide gives a fit of 0.75, so each
            // becomes 15 and the middle column vanishes. The 1e-6 avoids dividing by zero when
            // neither side has a border.
            float fitY = std::min(1.0f, std::abs(r.height) / std::max(1e-6f, (border.y + border.w) * scale));
            float xs[4] = {r.x, r.x + border.x * scale * fitX, r.x + r.width - border.z * scale * fitX, r.x + r.width};
            float ys[4] = {
                r.y, r.y + border.y * scale * fitY, r.y + r.height - border.w * scale * fitY, r.y + r.height};
            // Texture coordinates from the top-left; y runs down in them.
            float us[4] = {0.0f, border.x / width, 1.0f - border.z / width, 1.0f};
            // Rows go from the bottom up while v goes down, so vs starts at 1. A bottom border of
            // 16 in a texture 64 high gives row 0 the range 0.75 to 1.
            float vs[4] = {1.0f, 1.0f - border.y / height, border.w / height, 0.0f};
            for (int row = 0; row < 3; ++row)
            {
                for (int column = 0; column < 3; ++column)
                {
                    UiQuad piece = quad;
                    piece.rect = {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
                    piece.uv = {us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
                    if (piece.rect.width != 0.0f && piece.rect.height != 0.0f)
                    {
                        out.push_back(piece);
                    }
                }
            }
            return;
        }
    }
    if (image.type != ui::ImageType::Filled)
    {
        out.push_back(quad);
        return;
    }
    float amount = image.GetFillAmount();
    if (amount <= 0.0f)
    {
        return;
    }
    if (image.fillMethod != ui::FillMethod::Radial360)
    {
        // Horizontal and vertical fills cut the quad and its texture alike.
        bool horizontal = image.fillMethod == ui::FillMethod::Horizontal;
        bool fromEnd = image.fillOrigin == 1;
        float& position = horizontal ? quad.rect.x : quad.rect.y;
        float& size = horizontal ? quad.rect.width : quad.rect.height;
        float& uvPosition = horizontal ? quad.uv.x : quad.uv.y;
        float& uvSize = horizontal ? quad.uv.width : quad.uv.height;
        // A rect from 0 to 100 with amount 0.3 has a cut of 70. Filled from the end horizontally,
        // it becomes 70 to 100, and a full texture starts at 0.7 with size 0.3. The uv position
        // must move before uvSize shrinks, because it is worked out from the full size.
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
        out.push_back(quad);
        return;
    }
    if (amount >= 1.0f)
    {
        out.push_back(quad);
        return;
    }
    // A radial fill is a fan from the centre: from the origin's edge, round by the amount, through
    // the corners it passes. Angles are taken on the unit square, so each quarter is a quarter turn.
    static constexpr Vector2 kOrigins[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
    // The origins are bottom, right, top and left for fillOrigin 0 to 3; the clamp keeps other
    // values inside the table.
    Vector2 start = kOrigins[std::clamp(image.fillOrigin, 0, 3)];
    float turn = image.fillClockwise ? 1.0f : -1.0f;
    // Turns the start direction by the angle, stretches it to the edge of the square, then shifts
    // -1..1 to 0..1. From the bottom, a clockwise quarter turn gives d = (-1, 0), the point (0,
    // 0.5) in the middle of the left side.
    auto edgePoint = [&](float angle) {
        float a = angle * turn;
        // Clockwise on a y-up plane.
        Vector2 d{start.x * std::cos(a) + start.y * std::sin(a), -start.x * std::sin(a) + start.y * std::cos(a)};
        float reach = std::max(std::abs(d.x), std::abs(d.y));
        return Vector2(0.5f) + d / reach * 0.5f;
    };
    float end = amount * 2.0f * std::numbers::pi_v<float>;
    std::vector<float> angles{0.0f};
    // The square's corners sit at 45, 135, 225 and 315 degrees from the middle of a side. Adding
    // those that come before the end lets the fan follow the outline instead of cutting across it.
    // Amount 0.25 gives the angles 0, 45 and 90 degrees, so two triangles.
    for (int corner = 0; corner < 4; ++corner)
    {
        float angle = (0.25f + 0.5f * static_cast<float>(corner)) * std::numbers::pi_v<float>;
        if (angle < end)
        {
            angles.push_back(angle);
        }
    }
    angles.push_back(end);
    for (size_t i = 0; i + 1 < angles.size(); ++i)
    {
        UiQuad piece = quad;
        Vector2 from = edgePoint(angles[i]);
        Vector2 to = edgePoint(angles[i + 1]);
        // A triangle as a quad with its last corner doubled; the winding does not matter (no culling).
        piece.corners = {Vector2(0.5f), from, to, to};
        out.push_back(piece);
    }
}

void RenderSystem::AppendText(
    const std::vector<ui::TextLine>& lines,
    int pixelSize,
    bool bold,
    float lineSpacing,
    int alignment,
    float unitsPerPixel,
    bool snap,
    const UiQuad& area,
    float groupAlpha,
    std::vector<UiQuad>& out)
{
    FontCache& fonts = GetFonts();
    float lineHeight = static_cast<float>(fonts.LineHeight(pixelSize, bold)) * lineSpacing * unitsPerPixel;
    float total = lineHeight * static_cast<float>(lines.size());
    // Alignment counts left, centre, right within upper, middle, lower: 5 gives column 2 and row
    // 1, which is right and middle.
    int column = alignment % 3;
    int row = alignment / 3;
    const Rect& r = area.rect;
    // Rows: 0 upper, 1 middle, 2 lower; the rect's y is its bottom.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
    // `top` is where the first line starts: in a rect from 0 to 100 with 40 of text, that is 100
    // for upper, 70 for middle and 40 for lower, and the lines go down from there.
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // The whole line is measured before its first run is placed, since centre and right
        // alignment need the total width.
        float width = 0.0f;
        for (const ui::TextRun& run : lines[i].runs)
        {
            width += fonts.Measure(run.text, pixelSize, run.bold || bold).x * unitsPerPixel;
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
            float w = static_cast<float>(glyphs->GetWidth()) * unitsPerPixel;
            float h = static_cast<float>(glyphs->GetHeight()) * unitsPerPixel;
            // Whole pixels keep screen glyphs sharp.
            quad.rect = snap ? Rect{std::round(x), std::round(lineTop - h), w, h} : Rect{x, lineTop - h, w, h};
            quad.texture = glyphs;
            quad.color = run.color;
            quad.color.a *= groupAlpha;
            out.push_back(quad);
            // x moves by the unrounded width, so the rounding above does not add up along the
            // line.
            x += w;
        }
    }
}

void RenderSystem::CollectUi(DrawList& list, const std::vector<ui::UiDrawItem>& items)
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
    // A UI screen 1920 wide on a drawable 960 wide gives a scale of 0.5; rects and clips both pass
    // through here so they stay in step.
    auto toPixels = [&](Rect r) { return Rect{r.x * scale.x, r.y * scale.y, r.width * scale.x, r.height * scale.y}; };
    for (const ui::UiDrawItem& item : items)
    {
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
        // Text size follows the vertical scale: a canvas factor of 2 at scale.y = 0.5 rasterises
        // at 1 pixel per unit. Both fields of the space get this value, as on screen the quads are
        // already measured in pixels.
        float pixelsPerUnit = (item.canvas ? item.canvas->GetScaleFactor(screen) : 1.0f) * scale.y;
        UiSpace space{.unitsPerCanvasUnit = pixelsPerUnit, .textPixelsPerUnit = pixelsPerUnit, .snap = true};
        AppendGraphic(item, quad, space, list.ui);
    }
}

// --- The frame ---

DrawList RenderSystem::Collect(int width, int height)
{
    DrawList list;
    list.width = width;
    list.height = height;
    list.view = DefaultView(width, height);

    const RenderSettings& settings = _engine.GetService<RenderSettings>();
    // Filled in before the cameras are gone through, because each target pass copies it.
    RenderEnvironment& environment = list.view.environment;
    if (settings.ambientMode == AmbientMode::Flat)
    {
        environment.ambientSky = environment.ambientEquator = environment.ambientGround = settings.ambientLight;
    }
    else if (settings.ambientMode == AmbientMode::Gradient)
    {
        environment.ambientSky = settings.ambientSkyColor;
        environment.ambientEquator = settings.ambientEquatorColor;
        environment.ambientGround = settings.ambientGroundColor;
    }
    else
    {
        // No sky is drawn; the flat light's fill stands in for it, scaled by the intensity.
        float fill = FlatLight::kAmbient * settings.ambientIntensity;
        environment.ambientSky = environment.ambientEquator = environment.ambientGround = {fill, fill, fill, 1.0f};
    }
    environment.fog = settings.fog;
    environment.fogColor = settings.fogColor;
    environment.fogMode = static_cast<int>(settings.fogMode);
    environment.fogDensity = settings.fogDensity;
    environment.fogStart = settings.fogStartDistance;
    environment.fogEnd = settings.fogEndDistance;

    std::vector<ui::UiDrawItem> items;
    if (auto* ui = _engine.FindService<ui::UiSystem>())
    {
        items = ui->BuildDrawList();
    }

    // Cameras with a render target draw first, by depth, each into its own picture.
    for (const Camera* camera : TargetCameras())
    {
        TargetPass target;
        target.target = camera->targetTexture.Get();
        target.width = target.target->GetWidth();
        target.height = target.target->GetHeight();
        target.view.view = camera->GetViewMatrix();
        target.view.projection = camera->GetProjectionMatrix();
        target.view.clearColor = camera->backgroundColor;
        target.view.environment = environment;
        Pass pass{
            .cullingMask = camera->cullingMask,
            .eye = camera->GetNode().GetPosition(),
            .rotation = camera->GetNode().GetRotation(),
            .meshes = &target.meshes,
            .world = &target.world};
        // The pass points into `target`, so collecting has to finish before `target` is moved into
        // the list.
        CollectPass(pass, items);
        list.targets.push_back(std::move(target));
    }

    // The main camera (tagged "MainCamera") when there is one; the default view otherwise.
    Pass pass{.eye = kDefaultEye, .meshes = &list.meshes, .world = &list.world};
    // The same direction DefaultView looks in, so that billboards face the camera when no main
    // camera takes over. Change both together.
    pass.rotation = glm::quatLookAtLH(glm::normalize(-kDefaultEye), math::kUp);
    // A main camera with a target texture is left to the target passes; the main view then keeps
    // the default eye.
    if (const Camera* camera = Camera::GetMain(); camera && !camera->targetTexture)
    {
        list.view.view = camera->GetViewMatrix();
        list.view.projection = camera->GetProjectionMatrix();
        list.view.clearColor = camera->backgroundColor;
        pass.cullingMask = camera->cullingMask;
        pass.eye = camera->GetNode().GetPosition();
        pass.rotation = camera->GetNode().GetRotation();
    }
    CollectPass(pass, items);
    CollectUi(list, items);
    return list;
}

std::vector<const Camera*> RenderSystem::TargetCameras() const
{
    std::vector<const Camera*> targeted;
    for (const Camera* camera : _engine.GetService<CameraSystem>().GetCameras())
    {
        if (camera->IsActiveAndEnabled() && camera->targetTexture)
        {
            targeted.push_back(camera);
        }
    }
    // Lower depth draws first; the stable sort keeps cameras of equal depth in the camera system's
    // order.
    std::stable_sort(
        targeted.begin(), targeted.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return targeted;
}

void RenderSystem::RenderFrame()
{
    if (!_renderer)
    {
        return;
    }
    DrawList list = Collect(_renderer->GetWidth(), _renderer->GetHeight());
    _targetPassesDrawn += static_cast<int64_t>(list.targets.size());
    _renderer->Draw(list);
    _renderer->Present();
    // The list points at glyph textures handed out by the font cache, so the cache is told of the
    // frame's end only after drawing.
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
    // Draws a fresh frame and reads it without presenting, since a swap leaves the back buffer's
    // contents undefined. The shot is not counted in _targetPassesDrawn and does not end the font
    // cache's frame.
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

bool RenderSystem::SaveTargetPng(const RenderTexture& target, const std::filesystem::path& file, std::string* error)
{
    if (!_renderer)
    {
        if (error)
        {
            *error = "no renderer to capture with";
        }
        return false;
    }
    // A full frame is drawn so that the target passes run; the texture then holds the present
    // scene, provided an active camera has it as its target.
    _renderer->Draw(Collect(_renderer->GetWidth(), _renderer->GetHeight()));
    std::unique_ptr<Texture> pixels = _renderer->ReadTarget(target);
    if (!pixels)
    {
        if (error)
        {
            *error = "no camera drew into the render texture '" + target.GetName() + "'";
        }
        return false;
    }
    return pixels->SavePng(file, error);
}

// The phase is not checked because this object subscribes to Render alone, and only once a
// renderer is set.
void RenderSystem::Tick(FramePhase, const Time&)
{
    RenderFrame();
}

} // namespace engine

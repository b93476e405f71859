#include "RenderSystem.h"

#include "MeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"

#include <glm/gtc/matrix_transform.hpp>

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

void RenderSystem::CollectMeshes(const Node& node, DrawList& list)
{
    if (!node.IsActiveSelf())
    {
        return;
    }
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
        CollectMeshes(*child, list);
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

DrawList RenderSystem::Collect(int width, int height)
{
    DrawList list;
    list.width = width;
    list.height = height;
    list.view = DefaultView(width, height);
    SceneManager& scenes = _engine.GetScenes();
    auto collectScene = [&](const Scene& scene) {
        for (const auto& root : scene.GetRootNodes())
        {
            CollectMeshes(*root, list);
        }
    };
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
    {
        collectScene(scenes.GetSceneAt(i));
    }
    collectScene(scenes.GetKeepAliveScene());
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

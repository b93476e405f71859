/*
 * Keeps plain pointers to the enabled virtual cameras and selectors, which add themselves on
 * enable and remove themselves on disable, and owns the render textures. Once per frame it first
 * lets the virtual cameras follow their targets and then runs the selectors, so a selector reads
 * positions of the same frame. Render textures are shared by name: the first request makes one and
 * later requests get the same object.
 */
#include "CameraSystem.h"

#include "Camera.h"
#include "CameraSelector.h"
#include "VirtualCamera.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <filesystem>

namespace engine
{

namespace
{

// Keeps each pointer in the list at most once, so adding an item again does not give it a second
// update per frame.
template <class T>
void AddOnce(std::vector<T*>& list, T& item)
{
    if (std::find(list.begin(), list.end(), &item) == list.end())
    {
        list.push_back(&item);
    }
}

} // namespace

CameraSystem::CameraSystem(Engine& engine) : _engine(engine)
{
    engine.Subscribe(FramePhase::Render, *this);
}

CameraSystem::~CameraSystem()
{
    // The engine was handed a reference to this object, so it has to be dropped before the object
    // goes.
    _engine.Unsubscribe(*this);
}

CameraSystem& CameraSystem::Get()
{
    return Engine::Current().GetService<CameraSystem>();
}

CameraSystem* CameraSystem::Find()
{
    return Engine::HasCurrent() ? Engine::Current().FindService<CameraSystem>() : nullptr;
}

void CameraSystem::Tick(FramePhase phase, const Time&)
{
    if (phase == FramePhase::Render)
    {
        UpdateCameras();
    }
}

void CameraSystem::UpdateCameras()
{
    const Time& time = _engine.GetTime();
    // Whoever calls first in a frame does the work. Without this a renderer's call followed by
    // Tick would advance each blend by the frame's time twice.
    if (_updatedFrame == time.FrameCount())
    {
        return;
    }
    _updatedFrame = time.FrameCount();
    // Both loops walk a copy, because a component enabled or disabled during an update changes the
    // member list and would invalidate its iterators.
    for (VirtualCamera* virtualCamera : std::vector<VirtualCamera*>(_virtualCameras))
    {
        virtualCamera->UpdateFollow();
    }
    for (CameraSelector* selector : std::vector<CameraSelector*>(_selectors))
    {
        selector->UpdateCamera(time.DeltaTime());
    }
}

void CameraSystem::SetScreenSize(int width, int height)
{
    // A size of 0 x 0 is kept as 1 x 1, so width over height stays defined.
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
}

Camera* CameraSystem::GetMainCamera() const
{
    // With several tagged cameras the one added first wins.
    for (Camera* camera : _cameras)
    {
        if (camera->GetNode().CompareTag("MainCamera"))
        {
            return camera;
        }
    }
    return nullptr;
}

VirtualCamera* CameraSystem::FindLiveVirtualCamera() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : _virtualCameras)
    {
        // Activation numbers only grow, so ties do not depend on list order: of two cameras with
        // priority 10 and activations 3 and 5, the second is live.
        if (!best || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->GetActivationOrder() > best->GetActivationOrder()))
        {
            best = candidate;
        }
    }
    return best;
}

// The size counts only when the texture is made; an existing one comes back with the size it has.
// Each texture has its own allocation, so references stay valid when the list grows.
RenderTexture& CameraSystem::GetOrCreateRenderTexture(const std::string& name, int width, int height)
{
    if (RenderTexture* found = FindRenderTexture(name))
    {
        return *found;
    }
    _textures.push_back(std::make_unique<RenderTexture>(name, width, height));
    return *_textures.back();
}

// A texture already known by this name is returned before the id is checked or a file is read.
// `error` must not be null, as failures write to it directly.
RenderTexture* CameraSystem::LoadRenderTexture(const AssetStore& assets, const std::string& id, std::string* error)
{
    if (RenderTexture* found = FindRenderTexture(id))
    {
        return found;
    }
    std::filesystem::path file = assets.PathOf("renderTextures", id, ".json");
    if (file.empty())
    {
        *error = "render texture '" + id + "': not a valid id";
        return nullptr;
    }
    if (!std::filesystem::exists(file))
    {
        return &GetOrCreateRenderTexture(id);
    }
    std::optional<nlohmann::json> json = assets.ReadJson("renderTextures", id, error);
    if (!json)
    {
        return nullptr;
    }
    // A missing key or a value that is not an integer, such as 512.0 or "512", becomes 0, which
    // the range check below refuses.
    auto side = [&](const char* key) -> int {
        const auto found = json->find(key);
        return found != json->end() && found->is_number_integer() ? found->get<int>() : 0;
    };
    int width = side("width");
    int height = side("height");
    if (width < 1 || height < 1 || width > kMaxRenderTextureSize || height > kMaxRenderTextureSize)
    {
        *error = file.string() + ": render texture '" + id + "' is " + std::to_string(width) + " x " +
                 std::to_string(height) + "; each side must be a whole number from 1 to " +
                 std::to_string(kMaxRenderTextureSize);
        return nullptr;
    }
    return &GetOrCreateRenderTexture(id, width, height);
}

RenderTexture* CameraSystem::FindRenderTexture(const std::string& name) const
{
    for (const auto& texture : _textures)
    {
        if (texture->GetName() == name)
        {
            return texture.get();
        }
    }
    return nullptr;
}

void CameraSystem::AddCamera(Camera& camera)
{
    AddOnce(_cameras, camera);
}

void CameraSystem::RemoveCamera(Camera& camera)
{
    std::erase(_cameras, &camera);
}

void CameraSystem::AddVirtualCamera(VirtualCamera& virtualCamera)
{
    AddOnce(_virtualCameras, virtualCamera);
}

void CameraSystem::RemoveVirtualCamera(VirtualCamera& virtualCamera)
{
    std::erase(_virtualCameras, &virtualCamera);
}

void CameraSystem::AddSelector(CameraSelector& selector)
{
    AddOnce(_selectors, selector);
}

void CameraSystem::RemoveSelector(CameraSelector& selector)
{
    std::erase(_selectors, &selector);
}

} // namespace engine

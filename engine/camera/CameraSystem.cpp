#include "CameraSystem.h"

#include "Camera.h"
#include "CameraSelector.h"
#include "VirtualCamera.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

namespace
{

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
    if (_updatedFrame == time.FrameCount())
    {
        return;
    }
    _updatedFrame = time.FrameCount();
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
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
}

Camera* CameraSystem::GetMainCamera() const
{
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
        if (!best || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->GetActivationOrder() > best->GetActivationOrder()))
        {
            best = candidate;
        }
    }
    return best;
}

RenderTexture& CameraSystem::GetOrCreateRenderTexture(const std::string& name, int width, int height)
{
    if (RenderTexture* found = FindRenderTexture(name))
    {
        return *found;
    }
    _textures.push_back(std::make_unique<RenderTexture>(name, width, height));
    return *_textures.back();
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

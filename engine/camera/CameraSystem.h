#pragma once

#include "RenderTexture.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Camera;
class CameraSelector;
class VirtualCamera;

/// The cameras of one engine: the screen size, cameras, virtual cameras, selectors and render textures.
/// In the Render phase (after LateUpdate, headless too) virtual cameras follow their targets and each
/// selector drives its camera. A renderer that runs in the same phase calls UpdateCameras first; it
/// runs once per frame.
class CameraSystem : public EngineService
{
public:
    explicit CameraSystem(Engine& engine);
    ~CameraSystem() override;

    static CameraSystem& Get();
    static CameraSystem* Find();

    void Tick(FramePhase phase, const Time& time) override;
    void UpdateCameras();

    int GetScreenWidth() const { return _screenWidth; }

    int GetScreenHeight() const { return _screenHeight; }

    void SetScreenSize(int width, int height);

    Camera* GetMainCamera() const;

    const std::vector<Camera*>& GetCameras() const { return _cameras; }

    /// The enabled virtual camera with the highest priority (the last enabled among equals), or null.
    VirtualCamera* FindLiveVirtualCamera() const;

    int64_t NextActivationOrder() { return ++_activations; }

    /// A render texture by name, made at the given size the first time.
    RenderTexture& GetOrCreateRenderTexture(const std::string& name, int width = 512, int height = 512);
    RenderTexture* FindRenderTexture(const std::string& name) const;
    /// The largest side a render target may have.
    static constexpr int kMaxRenderTextureSize = 4096;
    /// A render texture by id, sized by "renderTextures/<id>.json" ({"width": w, "height": h}) the first
    /// time, or 512 x 512 without that file. Null with `error` naming the id and the file when the file
    /// is bad or a side is outside 1..4096.
    RenderTexture* LoadRenderTexture(const AssetStore& assets, const std::string& id, std::string* error);

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddVirtualCamera(VirtualCamera& virtualCamera);
    void RemoveVirtualCamera(VirtualCamera& virtualCamera);
    void AddSelector(CameraSelector& selector);
    void RemoveSelector(CameraSelector& selector);

private:
    Engine& _engine;
    int _screenWidth = 1080;
    int _screenHeight = 1920;
    int64_t _activations = 0;
    int64_t _updatedFrame = -1;
    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
    std::vector<CameraSelector*> _selectors;
    std::vector<std::unique_ptr<RenderTexture>> _textures;
};

} // namespace engine

/*
 * Makes the camera components known to the type registry and ties the "renderTexture" asset kind
 * to the camera system's textures.
 */
#include "CameraTypes.h"

#include "Camera.h"
#include "CameraSelector.h"
#include "CameraSystem.h"
#include "VirtualCamera.h"
#include "engine/core/Log.h"

namespace engine
{

void RegisterCameraTypes(TypeRegistry& types, AssetStore& assets)
{
    types.Register<Camera>("Camera");
    types.Register<VirtualCamera>("VirtualCamera");
    types.Register<CameraSelector>("CameraSelector");
    // The lambda holds `assets` by reference and looks up the camera system on each call, so an
    // engine must be current when a reference is resolved.
    assets.RegisterResolver("renderTexture", [&assets](const std::string& id) -> Object* {
        std::string error;
        RenderTexture* texture = CameraSystem::Get().LoadRenderTexture(assets, id, &error);
        if (!texture)
        {
            Log::Error(error);
        }
        return texture;
    });
}

} // namespace engine

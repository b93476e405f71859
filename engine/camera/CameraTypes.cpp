#include "CameraTypes.h"

#include "Camera.h"
#include "CameraSelector.h"
#include "CameraSystem.h"
#include "VirtualCamera.h"

namespace engine
{

void RegisterCameraTypes(TypeRegistry& types, AssetStore& assets)
{
    types.Register<Camera>("Camera");
    types.Register<VirtualCamera>("VirtualCamera");
    types.Register<CameraSelector>("CameraSelector");
    assets.RegisterResolver("renderTexture", [](const std::string& id) -> Object* {
        return &CameraSystem::Get().GetOrCreateRenderTexture(id);
    });
}

} // namespace engine

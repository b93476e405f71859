#pragma once

#include "engine/core/AssetStore.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

/// Registers Camera, VirtualCamera and CameraSelector, and lets authored fields name render textures
/// as {"asset": "portraitBoss", "kind": "renderTexture"} (made at 512 x 512 when first named).
void RegisterCameraTypes(TypeRegistry& types, AssetStore& assets);

} // namespace engine

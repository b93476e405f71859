#pragma once

#include "engine/core/AssetStore.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

/// Registers Camera, VirtualCamera and CameraSelector, and lets authored fields name render textures
/// as {"asset": "portraitBoss", "kind": "renderTexture"}: sized by "renderTextures/<id>.json" when
/// there is one (a size outside 1..4096 is refused with an error naming it), else 512 x 512.
void RegisterCameraTypes(TypeRegistry& types, AssetStore& assets);

} // namespace engine

#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the audio, world-effect, motion and scene components under their class names, so that
/// templates can name them. Safe to call more than once.
void RegisterPresentationFxTypes(engine::TypeRegistry& types);

class VAssetLibrary;
/// Registers the presentation's asset types ("VRefGroupAsset") with the asset library.
void RegisterPresentationAssetTypes(VAssetLibrary& library);

} // namespace game

#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

class VAssetLibrary;

/// Registers the game scene's components (`Vexa_Controller`, `DirectionMap`, `MapManager`, the movers) by class name.
void RegisterGymTypes(engine::TypeRegistry& types);
/// Registers the movers' configuration assets ("NavMeshAgentConfigAsset", "NavMeshPathNoiseConfigAsset").
void RegisterGymAssets(VAssetLibrary& library);

} // namespace game

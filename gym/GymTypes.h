#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the game scene's components (`Vexa_Controller`, `DirectionMap`, `MapManager`, the movers) by class name.
void RegisterGymTypes(engine::TypeRegistry& types);

} // namespace game

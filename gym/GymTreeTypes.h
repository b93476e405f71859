#pragma once

namespace engine
{
class Engine;
}

namespace game
{

/// Registers the gym's own behaviour-tree node types and the tree ticker with the engine.
void RegisterGymTreeTypes(engine::Engine& engine);

} // namespace game

#pragma once

namespace engine
{
class Engine;
}

namespace game
{

/// Registers the framework's components (template modules and their loader, pools, visual states,
/// the render environment) with the engine's types, and the collectors with the asset library.
void RegisterFrameworkComponents(engine::Engine& engine);

} // namespace game

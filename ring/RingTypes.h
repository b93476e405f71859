#pragma once

namespace engine
{
class Engine;
class TypeRegistry;
} // namespace engine

namespace game
{

/// The ring's component types, by the names the scenes and templates use.
void RegisterRingTypes(engine::TypeRegistry& types);

/// The ring fighters' behaviour-tree tasks, by the names their graphs use.
void RegisterRingTreeTypes(engine::Engine& engine);

} // namespace game

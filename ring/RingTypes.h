#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// The ring's component types, by the names the scenes and templates use.
void RegisterRingTypes(engine::TypeRegistry& types);

} // namespace game

#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the progression screens' components under their class names.
void RegisterProgressionTypes(engine::TypeRegistry& types);

} // namespace game

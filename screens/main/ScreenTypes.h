#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the screens' components under their class names.
void RegisterScreenTypes(engine::TypeRegistry& types);

} // namespace game

#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the start-up scenes' components under their class names.
void RegisterStartupTypes(engine::TypeRegistry& types);

} // namespace game

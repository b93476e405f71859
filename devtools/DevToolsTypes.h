#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the developer tools' components under their class names.
void RegisterDevToolsTypes(engine::TypeRegistry& types);

} // namespace game
